#pragma once

// Transform buffers from FFTW's allocator (aligned for its vector code),
// given back to it by their owners.

#include <fftw3.h>

#include <cstddef>
#include <memory>

struct FftwFree
{
    void operator()(void* inMemory) const { fftwf_free(inMemory); }
};

using FftwRealBuffer = std::unique_ptr<float[], FftwFree>;
using FftwComplexBuffer = std::unique_ptr<fftwf_complex, FftwFree>;

// inCount zeroed samples, or bins; each throws std::bad_alloc when FFTW has
// no memory.
FftwRealBuffer AllocateFftwReal(size_t inCount);
FftwComplexBuffer AllocateFftwComplex(size_t inCount);
