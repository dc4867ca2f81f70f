#include "CustomFirSource.h"

#include "Assert.h"
#include "FftwPlanner.h"
#include "MathConstants.h"

#include <algorithm>
#include <cmath>

CustomFirSource::CustomFirSource()
    : mDesired(nullptr),
      mImpulse(nullptr),
      mSpectrum(nullptr),
      mInversePlan(nullptr),
      mForwardPlan(nullptr),
      mWindow(nullptr),
      mFilterSize(0)
{
}

CustomFirSource::~CustomFirSource()
{
    FreeBuffers();
}

int64_t CustomFirSource::GetFrequencyDomainSize()
{
    return mFilterSize + 1;
}

fftwf_complex* CustomFirSource::GetFrequencyDomain()
{
    return mSpectrum;
}

void CustomFirSource::SetFilterSize(int64_t inFilterSize)
{
    if (inFilterSize == mFilterSize)
        return;
    // The window divides by n - 1 and the centring moves n / 2 samples.
    BRX_ASSERT(inFilterSize >= 2 && inFilterSize % 2 == 0 && inFilterSize <= (1 << 24));

    FreeBuffers();
    mFilterSize = inFilterSize;
    const int64_t n = inFilterSize;
    mDesired = fftwf_alloc_complex(static_cast<size_t>(n + 1));
    mImpulse = fftwf_alloc_real(static_cast<size_t>(2 * n));
    mSpectrum = fftwf_alloc_complex(static_cast<size_t>(n + 1));
    BRX_ASSERT(mDesired != nullptr && mImpulse != nullptr && mSpectrum != nullptr);
    mInversePlan =
        BrellixEffects::PlanC2R(static_cast<int>(2 * n), mDesired, mImpulse, FFTW_ESTIMATE);
    mForwardPlan =
        BrellixEffects::PlanR2C(static_cast<int>(2 * n), mImpulse, mSpectrum, FFTW_ESTIMATE);
    BRX_ASSERT(mInversePlan != nullptr && mForwardPlan != nullptr);

    // Symmetric Hamming window over n points, with the 1 / (2n) that undoes
    // the scaling of FFTW's unnormalised inverse transform folded in.
    mWindow = new float[static_cast<size_t>(n)];
    const float scale = 1.0f / static_cast<float>(2 * n);
    for (int64_t i = 0; i < n; ++i)
    {
        const float x = static_cast<float>(i) * kTwoPi / static_cast<float>(n - 1);
        mWindow[i] = static_cast<float>((0.54 - 0.46 * std::cos(static_cast<double>(x))) * scale);
    }

    // A sized filter that was never built is silent rather than garbage.
    std::fill(&mSpectrum[0][0], &mSpectrum[0][0] + 2 * (n + 1), 0.0f);
}

void CustomFirSource::SetDesiredFrequencyResponse(const float* inFrequencyResponse,
                                                  int64_t inFrequencyResponseSize)
{
    BRX_ASSERT(inFrequencyResponseSize > 0);
    BRX_ASSERT(inFrequencyResponseSize == mFilterSize);

    const int64_t n = mFilterSize;
    std::fill(&mDesired[0][0], &mDesired[0][0] + 2 * (n + 1), 0.0f);
    // Real gains only: a zero-phase response. The Nyquist bin stays 0.
    for (int64_t k = 0; k < n; ++k)
        mDesired[k][0] = inFrequencyResponse[k];

    // Time zero lands at index 0, negative times at the end.
    fftwf_execute(mInversePlan);

    // Centre the response on tap n / 2.
    const int64_t h = n / 2;
    std::copy(mImpulse, mImpulse + h, mImpulse + h);
    std::copy(mImpulse + 2 * n - h, mImpulse + 2 * n, mImpulse);

    for (int64_t i = 0; i < n; ++i)
        mImpulse[i] *= mWindow[i];
    // Zero padding: the filter has n taps, so a block of n convolves
    // without wrap-around.
    std::fill(mImpulse + n, mImpulse + 2 * n, 0.0f);

    fftwf_execute(mForwardPlan);
}

void CustomFirSource::FreeBuffers()
{
    BrellixEffects::DestroyPlan(mInversePlan);
    BrellixEffects::DestroyPlan(mForwardPlan);
    fftwf_free(mDesired);
    fftwf_free(mImpulse);
    fftwf_free(mSpectrum);
    delete[] mWindow;
    mDesired = nullptr;
    mImpulse = nullptr;
    mSpectrum = nullptr;
    mInversePlan = nullptr;
    mForwardPlan = nullptr;
    mWindow = nullptr;
}
