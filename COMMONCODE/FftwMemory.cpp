/*
 * Wraps FFTW's aligned allocators so that each buffer arrives owned and zeroed, with a null result
 * turned into std::bad_alloc before anything is written.
 */
#include "FftwMemory.h"

#include <cstring>
#include <new>

FftwRealBuffer AllocateFftwReal(size_t inCount)
{
    FftwRealBuffer memory(fftwf_alloc_real(inCount));
    if (!memory)
        throw std::bad_alloc();
    std::memset(memory.get(), 0, inCount * sizeof(float));
    return memory;
}

FftwComplexBuffer AllocateFftwComplex(size_t inCount)
{
    FftwComplexBuffer memory(fftwf_alloc_complex(inCount));
    if (!memory)
        throw std::bad_alloc();
    std::memset(memory.get(), 0, inCount * sizeof(fftwf_complex));
    return memory;
}
