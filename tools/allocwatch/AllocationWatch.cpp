#include "AllocationWatch.h"

#include "ThreadTally.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ALLOCWATCH_SANITIZER_HOOKS 1
// The sanitizer runtime's hook interface (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*inMalloc)(const volatile void*,
                                                                          size_t),
                                                         void (*inFree)(const volatile void*));
#endif

namespace
{

// Per thread, so that only the watched thread counts and nothing races. Of
// trivial type and in the program's own static block: reading them never
// allocates, which matters inside malloc.
[[gnu::tls_model("initial-exec")]] thread_local bool tWatching = false;
[[gnu::tls_model("initial-exec")]] thread_local long tCalls = 0;
[[gnu::tls_model("initial-exec")]] thread_local long tLocks = 0;

#ifdef ALLOCWATCH_SANITIZER_HOOKS
void mallocHook(const volatile void*, size_t)
{
    allocwatch::noteAllocatorCall();
}
void freeHook(const volatile void* inPointer)
{
    if (inPointer)
        allocwatch::noteAllocatorCall();
}
bool installHooks()
{
    return __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0;
}
#endif

} // namespace

namespace allocwatch
{

void noteAllocatorCall()
{
    if (tWatching)
        ++tCalls;
}

void noteLock()
{
    if (tWatching)
        ++tLocks;
}

AllocationWatch::AllocationWatch()
{
    available();
    tCalls = 0;
    tLocks = 0;
    tWatching = true;
}

AllocationWatch::~AllocationWatch()
{
    tWatching = false;
}

long AllocationWatch::calls() const
{
    return tCalls;
}

long AllocationWatch::locks() const
{
    return tLocks;
}

bool AllocationWatch::available()
{
#ifdef ALLOCWATCH_SANITIZER_HOOKS
    static const bool installed = installHooks();
    return installed;
#else
    return true;
#endif
}

} // namespace allocwatch
