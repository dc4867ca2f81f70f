// Counts what the calling thread asks of the allocator, and the mutex locks
// it takes, while a watch lives. Everything else in the process allocates
// freely and uncounted. The program sees the allocator through the object
// library allocwatch: without a sanitizer it replaces the malloc family and
// the mutex lock calls (exported, so libraries loaded later bind to them
// too); under AddressSanitizer or ThreadSanitizer, which own malloc and
// intercept the mutex calls themselves, it registers the sanitizer's
// allocation hooks instead.
#pragma once

namespace allocwatch
{

class AllocationWatch
{
public:
    // Starts watching the calling thread and clears its counts.
    AllocationWatch();
    // Stops watching.
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // Allocations and releases (the malloc family, and operator new and
    // delete, which go through it) seen so far on this thread.
    long calls() const;
    // pthread mutex locks and try-locks; always 0 under a sanitizer.
    long locks() const;

    // False when the build has no way to see the allocator. Settles the
    // sanitizer's hooks on its first call.
    static bool available();
};

// The sanitizers intercept the mutex calls themselves; only without them
// are locks counted.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr bool kCountsLocks = true;
#else
constexpr bool kCountsLocks = false;
#endif

} // namespace allocwatch
