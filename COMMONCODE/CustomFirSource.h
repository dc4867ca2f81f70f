#pragma once

#include "FirFilterSourceBase.h"

#include <fftw3.h>

#include <cstdint>

// Turns a desired gain per frequency bin into the spectrum of a linear-phase
// FIR filter of n taps (Hamming-windowed, centred on tap n/2) and offers it
// to an FftOverlapAdd of block n. Rebuilding allocates nothing, so it may run
// on the audio thread between blocks.
class CustomFirSource : public FirFilterSourceBase
{
public:
    CustomFirSource();
    ~CustomFirSource() override;

    CustomFirSource(const CustomFirSource&) = delete;
    CustomFirSource& operator=(const CustomFirSource&) = delete;

    int64_t GetFrequencyDomainSize() override;
    fftwf_complex* GetFrequencyDomain() override;

    // Sizes the filter to inFilterSize taps (even, at least 2). The same size
    // again keeps everything, a built spectrum included. A newly sized
    // filter is silent until its first response is set.
    void SetFilterSize(int64_t inFilterSize);
    // Rebuilds the spectrum from inFrequencyResponseSize real gains, one per
    // bin from 0 Hz; the count must equal the filter size.
    void SetDesiredFrequencyResponse(const float* inFrequencyResponse,
                                     int64_t inFrequencyResponseSize);

    int64_t GetFilterSize() const { return mFilterSize; }

private:
    void FreeBuffers();

    fftwf_complex* mDesired;
    float* mImpulse;
    fftwf_complex* mSpectrum;
    fftwf_plan mInversePlan;
    fftwf_plan mForwardPlan;
    float* mWindow;
    int64_t mFilterSize;
};
