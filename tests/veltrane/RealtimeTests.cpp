// The audio path allocates nothing: this binary replaces the allocation
// functions by ones that count what a watched thread asks for.
#include "BaseDLL.h"
#include "VeltraneTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace
{

thread_local bool tWatching = false;
thread_local long tAllocations = 0;

void Note()
{
    if (tWatching)
        ++tAllocations;
}

// Counts the calling thread's allocator calls while it lives.
class AllocationWatch
{
public:
    AllocationWatch()
    {
        tAllocations = 0;
        tWatching = true;
    }
    ~AllocationWatch() { tWatching = false; }
    long Calls() const { return tAllocations; }
};

} // namespace

void* operator new(std::size_t inSize)
{
    Note();
    if (void* memory = std::malloc(inSize ? inSize : 1))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t inSize)
{
    Note();
    if (void* memory = std::malloc(inSize ? inSize : 1))
        return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t inSize, const std::nothrow_t&) noexcept
{
    Note();
    return std::malloc(inSize ? inSize : 1);
}
void* operator new[](std::size_t inSize, const std::nothrow_t&) noexcept
{
    Note();
    return std::malloc(inSize ? inSize : 1);
}

namespace
{
void Release(void* inMemory)
{
    if (inMemory)
        Note();
    std::free(inMemory);
}
} // namespace

void operator delete(void* inMemory) noexcept
{
    Release(inMemory);
}
void operator delete[](void* inMemory) noexcept
{
    Release(inMemory);
}
void operator delete(void* inMemory, std::size_t) noexcept
{
    Release(inMemory);
}
void operator delete[](void* inMemory, std::size_t) noexcept
{
    Release(inMemory);
}

// FFTW allocates through the C allocator; count it too where no sanitizer
// has taken it over.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t inSize)
{
    Note();
    return __libc_malloc(inSize);
}
void* calloc(std::size_t inCount, std::size_t inSize)
{
    Note();
    return __libc_calloc(inCount, inSize);
}
void* realloc(void* inMemory, std::size_t inSize)
{
    Note();
    return __libc_realloc(inMemory, inSize);
}
void free(void* inMemory)
{
    if (inMemory)
        Note();
    __libc_free(inMemory);
}
}
#endif

namespace
{

TEST(Realtime, AudioPathAllocatesNothing)
{
    BaseDLL effect(nullptr);
    std::vector<float> inL = Noise(1500, 1), inR = Noise(1500, 2), outL(1500), outR(1500);
    inL[17] = NAN;
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    // Every way the audio thread can be asked to work: still and moving
    // programs, fresh parameter values, a new rate, buffers short and long.
    const int buffers[] = {1, 64, 511, 512, 1500};
    for (int program : {0, 5, 3, 6})
    {
        effect.setProgram(program);
        for (float rate : {44100.0f, 96000.0f, 12345.0f})
        {
            effect.setSampleRate(rate);
            effect.setParameter(1, 0.9f);
            long calls = 0;
            for (int buffer : buffers)
            {
                AllocationWatch watch;
                effect.processReplacing(in, out, buffer);
                effect.processReplacing(in, out, buffer);
                calls += watch.Calls();
            }
            EXPECT_EQ(calls, 0) << "program " << program << " at " << rate;
        }
    }
}

} // namespace
