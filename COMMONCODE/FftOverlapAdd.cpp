#include "FftOverlapAdd.h"

#include "Assert.h"
#include "FftwPlanner.h"
#include "TransformInputLimit.h"

#include <algorithm>

FftOverlapAdd::FftOverlapAdd()
    : mForwardPlan(nullptr),
      mInversePlan(nullptr),
      mTimeIn(nullptr),
      mSpectrum(nullptr),
      mTimeOut(nullptr),
      mOverlap(nullptr),
      mBlockSize(0),
      mFftSize(0),
      mComplexSize(0),
      mPos(0),
      mScale(0.0f),
      mFirFilter(nullptr),
      mBeforeProcess(nullptr)
{
}

FftOverlapAdd::~FftOverlapAdd()
{
    FreeBuffers();
}

void FftOverlapAdd::SetBlockSize(int64_t inBlockSize)
{
    if (inBlockSize == mBlockSize)
        return;
    // FFTW sizes are ints; the owner picks the block size, never the host.
    BRX_ASSERT(inBlockSize > 0 && inBlockSize <= (1 << 24));

    FreeBuffers();
    mBlockSize = inBlockSize;
    mFftSize = 2 * inBlockSize;
    mComplexSize = mFftSize / 2 + 1;
    mScale = 1.0f / static_cast<float>(mFftSize);

    mTimeIn = fftwf_alloc_real(static_cast<size_t>(mFftSize));
    mSpectrum = fftwf_alloc_complex(static_cast<size_t>(mComplexSize));
    mTimeOut = fftwf_alloc_real(static_cast<size_t>(mFftSize));
    mOverlap = new float[static_cast<size_t>(mBlockSize)];
    BRX_ASSERT(mTimeIn != nullptr && mSpectrum != nullptr && mTimeOut != nullptr);

    const int fftSize = static_cast<int>(mFftSize);
    mForwardPlan = BrellixEffects::PlanR2C(fftSize, mTimeIn, mSpectrum, FFTW_ESTIMATE);
    mInversePlan = BrellixEffects::PlanC2R(fftSize, mSpectrum, mTimeOut, FFTW_ESTIMATE);
    BRX_ASSERT(mForwardPlan != nullptr && mInversePlan != nullptr);

    Reset();
}

void FftOverlapAdd::SetFirFilter(FirFilterSourceBase* inFirFilter)
{
    mFirFilter = inFirFilter;
}

void FftOverlapAdd::SetBeforeProcessDelegate(BeforeProcessDelegateBase* inBeforeProcess)
{
    mBeforeProcess = inBeforeProcess;
}

void FftOverlapAdd::Process(const float* inInput, float* outOutput, int64_t inCount)
{
    if (inCount <= 0)
        return;
    BRX_ASSERT(mBlockSize > 0);

    const int64_t blockSize = mBlockSize;
    int64_t i = 0;
    while (i < inCount)
    {
        // Work up to the end of the current block in one run so that the
        // compiler can vectorise the copy-in, output and overlap loops.
        const int64_t p = mPos;
        const int64_t run = std::min(inCount - i, blockSize - p);
        const float* in = inInput + i;
        float* out = outOutput + i;
        float* timeIn = mTimeIn + p;
        const float* timeOut = mTimeOut + p;
        const float* timeOutTail = mTimeOut + p + blockSize;
        float* overlap = mOverlap + p;
        const float scale = mScale;

        // The whole run of input is taken before any output is written, so
        // the two may share one buffer.
        for (int64_t j = 0; j < run; ++j)
            timeIn[j] = BrellixEffects::LimitForTransform(in[j]);
        for (int64_t j = 0; j < run; ++j)
        {
            out[j] = timeOut[j] * scale + overlap[j];
            overlap[j] = timeOutTail[j] * scale;
        }

        i += run;
        mPos = p + run;
        if (mPos == blockSize)
        {
            // The owner may change the filter here; the change already
            // applies to the block just completed.
            if (mBeforeProcess != nullptr)
                mBeforeProcess->BeforeProcess();

            std::fill(mTimeIn + blockSize, mTimeIn + mFftSize, 0.0f);
            fftwf_execute(mForwardPlan);

            BRX_ASSERT(mFirFilter);
            BRX_ASSERT(mFirFilter->GetFrequencyDomainSize() == mComplexSize);
            const fftwf_complex* filter = mFirFilter->GetFrequencyDomain();
            for (int64_t k = 0; k < mComplexSize; ++k)
            {
                const float aRe = mSpectrum[k][0];
                const float aIm = mSpectrum[k][1];
                const float hRe = filter[k][0];
                const float hIm = filter[k][1];
                mSpectrum[k][0] = aRe * hRe - aIm * hIm;
                mSpectrum[k][1] = hRe * aIm + aRe * hIm;
            }

            fftwf_execute(mInversePlan);
            mPos = 0;
        }
    }
}

void FftOverlapAdd::Reset()
{
    mPos = 0;
    if (mTimeIn != nullptr)
    {
        std::fill(mTimeIn, mTimeIn + mFftSize, 0.0f);
        std::fill(mTimeOut, mTimeOut + mFftSize, 0.0f);
        std::fill(mOverlap, mOverlap + mBlockSize, 0.0f);
    }
}

void FftOverlapAdd::FreeBuffers()
{
    BrellixEffects::DestroyPlan(mForwardPlan);
    BrellixEffects::DestroyPlan(mInversePlan);
    fftwf_free(mTimeIn);
    fftwf_free(mSpectrum);
    fftwf_free(mTimeOut);
    delete[] mOverlap;
    mForwardPlan = nullptr;
    mInversePlan = nullptr;
    mTimeIn = nullptr;
    mSpectrum = nullptr;
    mTimeOut = nullptr;
    mOverlap = nullptr;
}
