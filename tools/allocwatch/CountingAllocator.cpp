// Replacements of the malloc family and of the pthread mutex lock calls that
// count what a watched thread asks for and hand on to the C library's own.
// Operator new and delete need none: the C++ library's go through malloc and
// free. Under a sanitizer, which owns both, its hooks count instead (see
// AllocationWatch.cpp).
#include "ThreadTally.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <dlfcn.h>
#include <pthread.h>

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

// The replacements must be visible to the dynamic linker whatever the
// build's default visibility.
#define ALLOCWATCH_EXPORT __attribute__((visibility("default")))

using allocwatch::noteAllocatorCall;

namespace
{

using MutexCall = int (*)(pthread_mutex_t*);

// The C library's own lock call behind ours, looked up on first use.
MutexCall realMutexCall(std::atomic<MutexCall>& ioCall, const char* inName)
{
    MutexCall call = ioCall.load(std::memory_order_relaxed);
    if (!call)
    {
        call = reinterpret_cast<MutexCall>(dlsym(RTLD_NEXT, inName));
        ioCall.store(call, std::memory_order_relaxed);
    }
    return call;
}
std::atomic<MutexCall> gRealLock{nullptr};
std::atomic<MutexCall> gRealTryLock{nullptr};

} // namespace

extern "C"
{
    void* __libc_malloc(size_t);
    void __libc_free(void*);
    void* __libc_calloc(size_t, size_t);
    void* __libc_realloc(void*, size_t);
    void* __libc_memalign(size_t, size_t);
    void* __libc_valloc(size_t);
    void* __libc_pvalloc(size_t);

    ALLOCWATCH_EXPORT void* malloc(size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_malloc(inSize);
    }
    ALLOCWATCH_EXPORT void free(void* inPointer) noexcept
    {
        if (inPointer)
            noteAllocatorCall();
        __libc_free(inPointer);
    }
    ALLOCWATCH_EXPORT void* calloc(size_t inCount, size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_calloc(inCount, inSize);
    }
    ALLOCWATCH_EXPORT void* realloc(void* inPointer, size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_realloc(inPointer, inSize);
    }
    ALLOCWATCH_EXPORT void* memalign(size_t inAlignment, size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_memalign(inAlignment, inSize);
    }
    ALLOCWATCH_EXPORT void* aligned_alloc(size_t inAlignment, size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_memalign(inAlignment, inSize);
    }
    ALLOCWATCH_EXPORT int posix_memalign(void** outPointer, size_t inAlignment,
                                         size_t inSize) noexcept
    {
        noteAllocatorCall();
        if (inAlignment < sizeof(void*) || (inAlignment & (inAlignment - 1)) != 0)
            return EINVAL;
        void* p = __libc_memalign(inAlignment, inSize);
        if (!p && inSize != 0)
            return ENOMEM;
        *outPointer = p;
        return 0;
    }
    ALLOCWATCH_EXPORT void* valloc(size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_valloc(inSize);
    }
    ALLOCWATCH_EXPORT void* pvalloc(size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_pvalloc(inSize);
    }

    // std::mutex, FFTW's planner lock and any other pthread mutex end up
    // here; the C library's own one lies behind it.
    ALLOCWATCH_EXPORT int pthread_mutex_lock(pthread_mutex_t* inMutex) noexcept
    {
        allocwatch::noteLock();
        return realMutexCall(gRealLock, "pthread_mutex_lock")(inMutex);
    }
    ALLOCWATCH_EXPORT int pthread_mutex_trylock(pthread_mutex_t* inMutex) noexcept
    {
        allocwatch::noteLock();
        return realMutexCall(gRealTryLock, "pthread_mutex_trylock")(inMutex);
    }
} // extern "C"

#endif
