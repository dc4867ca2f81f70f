#include "FftOverlapAdd.h"

#include "Assert.h"
#include "FftwPlanner.h"
#include "TransformInputLimit.h"

#include <algorithm>

FftOverlapAdd::FftOverlapAdd()
    : mBlockSize(0),
      mFftSize(0),
      mComplexSize(0),
      mPos(0),
      mScale(0.0f),
      mFirFilter(nullptr),
      mBeforeProcess(nullptr)
{
}

void FftOverlapAdd::SetBlockSize(int64_t inBlockSize)
{
    if (inBlockSize == mBlockSize)
        return;
    // FFTW sizes are ints; the owner picks the block size, never the host.
    BRX_ASSERT(inBlockSize > 0 && inBlockSize <= (1 << 24));

    FreeBuffers();
    const int64_t fftSize = 2 * inBlockSize;
    const int64_t complexSize = fftSize / 2 + 1;
    mTimeIn = AllocateFftwReal(static_cast<size_t>(fftSize));
    mSpectrum = AllocateFftwComplex(static_cast<size_t>(complexSize));
    mTimeOut = AllocateFftwReal(static_cast<size_t>(fftSize));
    mOverlap.reset(new float[static_cast<size_t>(inBlockSize)]());
    mForwardPlan = PlanR2C(static_cast<int>(fftSize), mTimeIn.get(), mSpectrum.get());
    mInversePlan = PlanC2R(static_cast<int>(fftSize), mSpectrum.get(), mTimeOut.get());

    // Sized only once everything is had.
    mBlockSize = inBlockSize;
    mFftSize = fftSize;
    mComplexSize = complexSize;
    mScale = 1.0f / static_cast<float>(fftSize);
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
        float* timeIn = mTimeIn.get() + p;
        const float* timeOut = mTimeOut.get() + p;
        const float* timeOutTail = mTimeOut.get() + p + blockSize;
        float* overlap = mOverlap.get() + p;
        const float scale = mScale;

        // The whole run of input is taken before any output is written, so
        // the two may share one buffer.
        for (int64_t j = 0; j < run; ++j)
            timeIn[j] = LimitForTransform(in[j]);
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

            std::fill(mTimeIn.get() + blockSize, mTimeIn.get() + mFftSize, 0.0f);
            fftwf_execute(mForwardPlan.get());

            BRX_ASSERT(mFirFilter);
            BRX_ASSERT(mFirFilter->GetFrequencyDomainSize() == mComplexSize);
            const fftwf_complex* filter = mFirFilter->GetFrequencyDomain();
            fftwf_complex* spectrum = mSpectrum.get();
            for (int64_t k = 0; k < mComplexSize; ++k)
            {
                const float aRe = spectrum[k][0];
                const float aIm = spectrum[k][1];
                const float hRe = filter[k][0];
                const float hIm = filter[k][1];
                spectrum[k][0] = aRe * hRe - aIm * hIm;
                spectrum[k][1] = hRe * aIm + aRe * hIm;
            }

            fftwf_execute(mInversePlan.get());
            mPos = 0;
        }
    }
}

void FftOverlapAdd::Reset()
{
    mPos = 0;
    if (mBlockSize > 0)
    {
        std::fill(mTimeIn.get(), mTimeIn.get() + mFftSize, 0.0f);
        std::fill(mTimeOut.get(), mTimeOut.get() + mFftSize, 0.0f);
        std::fill(mOverlap.get(), mOverlap.get() + mBlockSize, 0.0f);
    }
}

void FftOverlapAdd::FreeBuffers()
{
    // Unsized first, then the plans before the buffers they run on.
    mBlockSize = 0;
    mFftSize = 0;
    mComplexSize = 0;
    mPos = 0;
    mForwardPlan.reset();
    mInversePlan.reset();
    mTimeIn.reset();
    mSpectrum.reset();
    mTimeOut.reset();
    mOverlap.reset();
}
