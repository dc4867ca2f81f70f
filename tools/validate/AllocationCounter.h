// Counts calls to the allocator made by one thread while it is inside a
// watched region (the plug-in's processReplacing). Everything else in the
// process allocates freely and uncounted.
#pragma once

namespace validate
{

class AllocationCounter
{
public:
    // Starts watching the calling thread and clears its count.
    AllocationCounter();
    // Stops watching.
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations and releases (malloc family, operator new and delete)
    // seen so far on this thread.
    long count() const;

    // False when the build has no way to see the allocator.
    static bool available();
};

} // namespace validate
