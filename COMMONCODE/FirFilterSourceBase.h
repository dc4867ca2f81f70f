#pragma once

#include <fftw3.h>

#include <cstdint>

// Where an FftOverlapAdd gets its filter: a spectrum of complex bins over the
// processor's 2B-point transform.
class FirFilterSourceBase
{
public:
    virtual ~FirFilterSourceBase() {}

    // Number of complex bins of the spectrum (B + 1 for a processor of block B).
    virtual int64_t GetFrequencyDomainSize() = 0;
    // The first of those bins.
    virtual fftwf_complex* GetFrequencyDomain() = 0;
};
