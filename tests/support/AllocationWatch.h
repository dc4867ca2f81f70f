// Counts what the calling thread asks of the allocator, and the mutex locks
// it takes, while a watch lives; or makes its allocations fail. The counting replacements of the
// allocation functions are in CountingAllocator.cpp: a test binary links them through the object
// library test_counting_allocator, and they then hold for the whole program.
#pragma once

#include <new>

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

// While one lives, the calling thread's operator new fails, as it does when
// memory runs out, from the call after the first inAllowed on: the plain
// form throws std::bad_alloc, the nothrow form returns null.
class AllocationFailure
{
public:
    explicit AllocationFailure(long inAllowed);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;
};

// Builds an Effect from inArguments with operator new failing after 0, 1,
// 2, ... allocations, until one attempt builds, and answers how many
// allocations that took. Every earlier attempt must end in std::bad_alloc;
// anything else (an abort, another exception) ends the test binary, and a
// leak on any of those ways out shows under the address sanitizer.
template <typename Effect, typename... Arguments>
long AllocationsToBuild(Arguments... inArguments)
{
    for (long allowed = 0;; ++allowed)
    {
        AllocationFailure failure(allowed);
        try
        {
            Effect effect(inArguments...);
            return allowed;
        }
        catch (const std::bad_alloc&)
        {
        }
    }
}

// The sanitizers own the C allocator and intercept the mutex calls
// themselves; only without them are those counted.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr bool kCountsLocks = true;
#else
constexpr bool kCountsLocks = false;
#endif

} // namespace brxtest
