// Counts what the calling thread asks of the allocator, and the mutex locks
// it takes, while a watch lives. The counting replacements of the allocation
// functions are in CountingAllocator.cpp: a test binary links them through
// the object library test_counting_allocator, and they then hold for the
// whole program.
#pragma once

namespace brxtest
{

class AllocationWatch
{
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // Allocations and releases, through operator new and delete and, where
    // no sanitizer owns it, the C allocator.
    long Calls() const;
    // pthread mutex locks and try-locks; always 0 under a sanitizer.
    long Locks() const;
};

// The sanitizers own the C allocator and intercept the mutex calls
// themselves; only without them are those counted.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr bool kCountsLocks = true;
#else
constexpr bool kCountsLocks = false;
#endif

} // namespace brxtest
