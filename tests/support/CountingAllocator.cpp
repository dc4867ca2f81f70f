// Replacements of every allocation function, and of the pthread mutex lock
// calls, that count the calls a watched thread makes and can make its
// operator new run out of memory. Built as an object
// library: a static archive could leave them out of the link.
#include "AllocationWatch.h"

#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

namespace
{

// Per thread, so that only the watched thread counts and nothing races.
thread_local bool tWatching = false;
thread_local long tAllocations = 0;
thread_local long tLocks = 0;
// Allocations operator new still grants the thread; negative for no limit.
thread_local long tAllowed = -1;

void Count()
{
    if (tWatching)
        ++tAllocations;
}

bool Grant()
{
    if (tAllowed == 0)
        return false;
    if (tAllowed > 0)
        --tAllowed;
    return true;
}

// Unused in sanitizer builds, which keep their own mutex calls.
[[maybe_unused]] void CountLock()
{
    if (tWatching)
        ++tLocks;
}

} // namespace

namespace brxtest
{

AllocationWatch::AllocationWatch()
{
    tAllocations = 0;
    tLocks = 0;
    tWatching = true;
}
AllocationWatch::~AllocationWatch()
{
    tWatching = false;
}
long AllocationWatch::Calls() const
{
    return tAllocations;
}
long AllocationWatch::Locks() const
{
    return tLocks;
}

AllocationFailure::AllocationFailure(long inAllowed)
{
    tAllowed = inAllowed;
}
AllocationFailure::~AllocationFailure()
{
    tAllowed = -1;
}

} // namespace brxtest

void* operator new(std::size_t inSize)
{
    Count();
    if (Grant())
        if (void* memory = std::malloc(inSize ? inSize : 1))
            return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t inSize)
{
    return operator new(inSize);
}
void* operator new(std::size_t inSize, const std::nothrow_t&) noexcept
{
    Count();
    return Grant() ? std::malloc(inSize ? inSize : 1) : nullptr;
}
void* operator new[](std::size_t inSize, const std::nothrow_t& inTag) noexcept
{
    return operator new(inSize, inTag);
}
void operator delete(void* inMemory) noexcept
{
    if (inMemory)
        Count();
    std::free(inMemory);
}
void operator delete[](void* inMemory) noexcept
{
    operator delete(inMemory);
}
void operator delete(void* inMemory, std::size_t) noexcept
{
    operator delete(inMemory);
}
void operator delete[](void* inMemory, std::size_t) noexcept
{
    operator delete(inMemory);
}

// The C allocator too (FFTW allocates through it), where no sanitizer owns it.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C"
{
    void* __libc_malloc(std::size_t);
    void* __libc_calloc(std::size_t, std::size_t);
    void* __libc_realloc(void*, std::size_t);
    void __libc_free(void*);

    void* malloc(std::size_t inSize)
    {
        Count();
        return __libc_malloc(inSize);
    }
    void* calloc(std::size_t inCount, std::size_t inSize)
    {
        Count();
        return __libc_calloc(inCount, inSize);
    }
    void* realloc(void* inMemory, std::size_t inSize)
    {
        Count();
        return __libc_realloc(inMemory, inSize);
    }
    void free(void* inMemory)
    {
        if (inMemory)
            Count();
        __libc_free(inMemory);
    }

    // std::mutex, FFTW's planner lock and any other pthread mutex of ours end up
    // here; the C library's own one lies behind it.
    using MutexCall = int (*)(pthread_mutex_t*);
    MutexCall RealMutexCall(MutexCall& ioCall, const char* inName)
    {
        if (!ioCall)
            ioCall = reinterpret_cast<MutexCall>(dlsym(RTLD_NEXT, inName));
        return ioCall;
    }
    MutexCall gRealLock = nullptr;
    MutexCall gRealTryLock = nullptr;

    int pthread_mutex_lock(pthread_mutex_t* inMutex)
    {
        CountLock();
        return RealMutexCall(gRealLock, "pthread_mutex_lock")(inMutex);
    }
    int pthread_mutex_trylock(pthread_mutex_t* inMutex)
    {
        CountLock();
        return RealMutexCall(gRealTryLock, "pthread_mutex_trylock")(inMutex);
    }
}
#endif
