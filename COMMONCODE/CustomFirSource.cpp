#include "CustomFirSource.h"

#include "Assert.h"
#include "FftwPlanner.h"
#include "MathConstants.h"

#include <algorithm>
#include <cmath>

CustomFirSource::CustomFirSource() : mFilterSize(0) {}

int64_t CustomFirSource::GetFrequencyDomainSize()
{
    return mFilterSize + 1;
}

fftwf_complex* CustomFirSource::GetFrequencyDomain()
{
    return mSpectrum.get();
}

void CustomFirSource::SetFilterSize(int64_t inFilterSize)
{
    if (inFilterSize == mFilterSize)
        return;
    // The window divides by n - 1 and the centring moves n / 2 samples.
    BRX_ASSERT(inFilterSize >= 2 && inFilterSize % 2 == 0 && inFilterSize <= (1 << 24));

    FreeBuffers();
    const int64_t n = inFilterSize;
    // A sized filter that was never built is silent rather than garbage:
    // the spectrum starts zeroed.
    mDesired = AllocateFftwComplex(static_cast<size_t>(n + 1));
    mImpulse = AllocateFftwReal(static_cast<size_t>(2 * n));
    mSpectrum = AllocateFftwComplex(static_cast<size_t>(n + 1));
    mWindow.reset(new float[static_cast<size_t>(n)]);
    mInversePlan = PlanC2R(static_cast<int>(2 * n), mDesired.get(), mImpulse.get());
    mForwardPlan = PlanR2C(static_cast<int>(2 * n), mImpulse.get(), mSpectrum.get());

    // Symmetric Hamming window over n points, with the 1 / (2n) that undoes
    // the scaling of FFTW's unnormalised inverse transform folded in.
    const float scale = 1.0f / static_cast<float>(2 * n);
    for (int64_t i = 0; i < n; ++i)
    {
        const float x = static_cast<float>(i) * kTwoPi / static_cast<float>(n - 1);
        mWindow[i] = static_cast<float>((0.54 - 0.46 * std::cos(static_cast<double>(x))) * scale);
    }

    // Sized only once everything is had.
    mFilterSize = inFilterSize;
}

void CustomFirSource::SetDesiredFrequencyResponse(const float* inFrequencyResponse,
                                                  int64_t inFrequencyResponseSize)
{
    BRX_ASSERT(inFrequencyResponseSize > 0);
    BRX_ASSERT(inFrequencyResponseSize == mFilterSize);

    const int64_t n = mFilterSize;
    fftwf_complex* desired = mDesired.get();
    float* impulse = mImpulse.get();
    std::fill(&desired[0][0], &desired[0][0] + 2 * (n + 1), 0.0f);
    // Real gains only: a zero-phase response. The Nyquist bin stays 0.
    for (int64_t k = 0; k < n; ++k)
        desired[k][0] = inFrequencyResponse[k];

    // Time zero lands at index 0, negative times at the end.
    fftwf_execute(mInversePlan.get());

    // Centre the response on tap n / 2.
    const int64_t h = n / 2;
    std::copy(impulse, impulse + h, impulse + h);
    std::copy(impulse + 2 * n - h, impulse + 2 * n, impulse);

    for (int64_t i = 0; i < n; ++i)
        impulse[i] *= mWindow[i];
    // Zero padding: the filter has n taps, so a block of n convolves
    // without wrap-around.
    std::fill(impulse + n, impulse + 2 * n, 0.0f);

    fftwf_execute(mForwardPlan.get());
}

void CustomFirSource::FreeBuffers()
{
    // Unsized first, then the plans before the buffers they run on.
    mFilterSize = 0;
    mInversePlan.reset();
    mForwardPlan.reset();
    mDesired.reset();
    mImpulse.reset();
    mSpectrum.reset();
    mWindow.reset();
}
