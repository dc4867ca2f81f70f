// Two ways to see the allocator. Under AddressSanitizer or ThreadSanitizer
// the sanitizer owns malloc, so we register its allocation hooks. Otherwise
// the executable replaces the malloc family and operator new and delete,
// which the dynamic linker then binds for every library loaded later,
// plug-ins included (the symbols are exported by the link's dynamic list).
#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Selects the hook path; when this is not defined, the replacements in the #ifndef block below are
// compiled instead.
#define VALIDATE_SANITIZER_HOOKS 1
// The sanitizer runtime's hook interface (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*inMalloc)(const volatile void*,
                                                                          size_t),
                                                         void (*inFree)(const volatile void*));
#endif

namespace
{

// Plain thread-locals of trivial type: reading them never allocates, which
// matters inside malloc itself.
__thread bool tWatching = false;
// Counts only while tWatching is set on the same thread, so other threads never disturb a counter.
__thread long tCount = 0;

inline void noteAllocatorCall()
{
    if (tWatching)
        ++tCount;
}

#ifdef VALIDATE_SANITIZER_HOOKS
// Every allocation counts as one call, whatever its size.
void mallocHook(const volatile void*, size_t)
{
    noteAllocatorCall();
}
// Freeing null is not counted, which matches the replacement free below.
void freeHook(const volatile void* inPointer)
{
    if (inPointer)
        noteAllocatorCall();
}
// A non-zero answer from the runtime is taken as the hooks being installed.
bool installHooks()
{
    return __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0;
}
#endif

} // namespace

namespace validate
{

// The count and flag are per thread, not per object: a second counter on the same thread resets
// the first one's count, and destroying either one stops the counting for both. Under a sanitizer
// nothing is counted until available() has run once, because only it installs the hooks.
AllocationCounter::AllocationCounter()
{
    tCount = 0;
    tWatching = true;
}

AllocationCounter::~AllocationCounter()
{
    tWatching = false;
}

long AllocationCounter::count() const
{
    return tCount;
}

// The static local installs the hooks on the first call only; later calls return the stored
// result.
bool AllocationCounter::available()
{
#ifdef VALIDATE_SANITIZER_HOOKS
    static const bool installed = installHooks();
    return installed;
#else
    return true;
#endif
}

} // namespace validate

#ifndef VALIDATE_SANITIZER_HOOKS

// The replacements must be visible to the dynamic linker whatever the
// build's default visibility.
#define VALIDATE_EXPORT __attribute__((visibility("default")))

// Glibc's own entry points; the replacements call these directly, because calling malloc here
// would recurse into the replacement.
extern "C"
{
    void* __libc_malloc(size_t);
    void __libc_free(void*);
    void* __libc_calloc(size_t, size_t);
    void* __libc_realloc(void*, size_t);
    void* __libc_memalign(size_t, size_t);
    void* __libc_valloc(size_t);
    void* __libc_pvalloc(size_t);

    VALIDATE_EXPORT void* malloc(size_t inSize) noexcept
    {
        noteAllocatorCall();
        // Counted even for size 0.
        return __libc_malloc(inSize);
    }
    VALIDATE_EXPORT void free(void* inPointer) noexcept
    {
        if (inPointer)
            noteAllocatorCall();
        __libc_free(inPointer);
    }
    VALIDATE_EXPORT void* calloc(size_t inCount, size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_calloc(inCount, inSize);
    }
    // One count per call, even when realloc acts as free (size 0) or as malloc (null pointer).
    VALIDATE_EXPORT void* realloc(void* inPointer, size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_realloc(inPointer, inSize);
    }
    VALIDATE_EXPORT void* memalign(size_t inAlignment, size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_memalign(inAlignment, inSize);
    }
    VALIDATE_EXPORT void* aligned_alloc(size_t inAlignment, size_t inSize) noexcept
    {
        noteAllocatorCall();
        // Routed through memalign; counted once.
        return __libc_memalign(inAlignment, inSize);
    }
    VALIDATE_EXPORT int posix_memalign(void** outPointer, size_t inAlignment,
                                       size_t inSize) noexcept
    {
        // Counted before the check, so a rejected request still counts. Alignment must be a power
        // of two and at least pointer size: for 24, 24 & 23 is 16, giving EINVAL.
        noteAllocatorCall();
        if (inAlignment < sizeof(void*) || (inAlignment & (inAlignment - 1)) != 0)
            return EINVAL;
        void* p = __libc_memalign(inAlignment, inSize);
        // A null result for size 0 is a success: null is stored and 0 returned.
        if (!p && inSize != 0)
            return ENOMEM;
        *outPointer = p;
        return 0;
    }
    VALIDATE_EXPORT void* valloc(size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_valloc(inSize);
    }
    VALIDATE_EXPORT void* pvalloc(size_t inSize) noexcept
    {
        noteAllocatorCall();
        return __libc_pvalloc(inSize);
    }
} // extern "C"

namespace
{

void* allocateOrThrow(size_t inSize)
{
    // Goes through the replacement malloc, so each operator new counts once. Size 0 becomes 1 so
    // the result is a real allocation.
    void* p = malloc(inSize ? inSize : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* allocateAlignedOrThrow(size_t inSize, std::align_val_t inAlignment)
{
    // The alignment enum is passed to aligned_alloc as a plain size.
    void* p = aligned_alloc(static_cast<size_t>(inAlignment), inSize ? inSize : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

VALIDATE_EXPORT void* operator new(size_t inSize)
{
    return allocateOrThrow(inSize);
}
VALIDATE_EXPORT void* operator new[](size_t inSize)
{
    return allocateOrThrow(inSize);
}
VALIDATE_EXPORT void* operator new(size_t inSize, const std::nothrow_t&) noexcept
{
    // The nothrow forms hand back malloc's null instead of throwing.
    return malloc(inSize ? inSize : 1);
}
VALIDATE_EXPORT void* operator new[](size_t inSize, const std::nothrow_t&) noexcept
{
    return malloc(inSize ? inSize : 1);
}
VALIDATE_EXPORT void* operator new(size_t inSize, std::align_val_t inAlignment)
{
    return allocateAlignedOrThrow(inSize, inAlignment);
}
VALIDATE_EXPORT void* operator new[](size_t inSize, std::align_val_t inAlignment)
{
    return allocateAlignedOrThrow(inSize, inAlignment);
}
VALIDATE_EXPORT void* operator new(size_t inSize, std::align_val_t inAlignment,
                                   const std::nothrow_t&) noexcept
{
    return aligned_alloc(static_cast<size_t>(inAlignment), inSize ? inSize : 1);
}
VALIDATE_EXPORT void* operator new[](size_t inSize, std::align_val_t inAlignment,
                                     const std::nothrow_t&) noexcept
{
    return aligned_alloc(static_cast<size_t>(inAlignment), inSize ? inSize : 1);
}
// Every delete form ends in the counted free: a new and delete pair adds 2 to the count, and a
// null pointer adds nothing.
VALIDATE_EXPORT void operator delete(void* inPointer) noexcept
{
    free(inPointer);
}
VALIDATE_EXPORT void operator delete[](void* inPointer) noexcept
{
    free(inPointer);
}
VALIDATE_EXPORT void operator delete(void* inPointer, size_t) noexcept
{
    free(inPointer);
}
VALIDATE_EXPORT void operator delete[](void* inPointer, size_t) noexcept
{
    free(inPointer);
}
// The nothrow deletes are the ones used when a constructor throws inside a nothrow new-expression.
VALIDATE_EXPORT void operator delete(void* inPointer, const std::nothrow_t&) noexcept
{
    free(inPointer);
}
VALIDATE_EXPORT void operator delete[](void* inPointer, const std::nothrow_t&) noexcept
{
    free(inPointer);
}
// Memory from aligned_alloc is released with plain free; the alignment and size arguments are not
// needed for that.
VALIDATE_EXPORT void operator delete(void* inPointer, std::align_val_t) noexcept
{
    free(inPointer);
}
VALIDATE_EXPORT void operator delete[](void* inPointer, std::align_val_t) noexcept
{
    free(inPointer);
}
VALIDATE_EXPORT void operator delete(void* inPointer, size_t, std::align_val_t) noexcept
{
    free(inPointer);
}
VALIDATE_EXPORT void operator delete[](void* inPointer, size_t, std::align_val_t) noexcept
{
    free(inPointer);
}

#endif
