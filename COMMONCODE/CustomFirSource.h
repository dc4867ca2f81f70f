#pragma once

#include "FftwMemory.h"
#include "FftwPlanner.h"
#include "FirFilterSourceBase.h"

#include <cstdint>
#include <memory>

// Turns a desired gain per frequency bin into the spectrum of a linear-phase
// FIR filter of n taps (Hamming-windowed, centred on tap n/2) and offers it
// to an FftOverlapAdd of block n. Rebuilding allocates nothing, so it may run
// on the audio thread between blocks.
class CustomFirSource : public FirFilterSourceBase
{
public:
    CustomFirSource();
    ~CustomFirSource() override = default;

    CustomFirSource(const CustomFirSource&) = delete;
    CustomFirSource& operator=(const CustomFirSource&) = delete;

    int64_t GetFrequencyDomainSize() override;
    fftwf_complex* GetFrequencyDomain() override;

    // Sizes the filter to inFilterSize taps (even, at least 2). The same size
    // again keeps everything, a built spectrum included. A newly sized
    // filter is silent until its first response is set. Throws
    // std::bad_alloc when memory or a plan cannot be had, and leaves the
    // filter unsized.
    void SetFilterSize(int64_t inFilterSize);
    // Rebuilds the spectrum from inFrequencyResponseSize real gains, one per
    // bin from 0 Hz; the count must equal the filter size.
    void SetDesiredFrequencyResponse(const float* inFrequencyResponse,
                                     int64_t inFrequencyResponseSize);

private:
    void FreeBuffers();

    // The plans after the buffers they run on, so that they go first.
    FftwComplexBuffer mDesired;
    FftwRealBuffer mImpulse;
    FftwComplexBuffer mSpectrum;
    std::unique_ptr<float[]> mWindow;
    FftwPlan mInversePlan;
    FftwPlan mForwardPlan;
    int64_t mFilterSize;
};
