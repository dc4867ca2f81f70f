// Making operator new run out of memory on purpose. The replacements that
// obey it are in FailingOperatorNew.cpp: a test binary links them through
// the object library allocwatch_failure, and they then hold for the whole
// program.
#pragma once

#include <new>

namespace allocwatch
{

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
// anything else (an abort, another exception) ends the program, and a leak
// on any of those ways out shows under the address sanitizer.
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

} // namespace allocwatch
