// Replacements of operator new and delete that can make a thread's operator
// new run out of memory. They allocate through malloc and free, where the
// allocation watch counts them.
#include "AllocationFailure.h"

#include <cstdlib>
#include <new>

// Visible to libraries loaded later too, like the allocator they stand on.
#define ALLOCWATCH_EXPORT __attribute__((visibility("default")))

namespace
{

// Allocations operator new still grants the thread; negative for no limit.
[[gnu::tls_model("initial-exec")]] thread_local long tAllowed = -1;

bool grant()
{
    if (tAllowed == 0)
        return false;
    if (tAllowed > 0)
        --tAllowed;
    return true;
}

} // namespace

namespace allocwatch
{

AllocationFailure::AllocationFailure(long inAllowed)
{
    tAllowed = inAllowed;
}

AllocationFailure::~AllocationFailure()
{
    tAllowed = -1;
}

} // namespace allocwatch

ALLOCWATCH_EXPORT void* operator new(std::size_t inSize)
{
    if (grant())
        if (void* memory = std::malloc(inSize ? inSize : 1))
            return memory;
    throw std::bad_alloc();
}
ALLOCWATCH_EXPORT void* operator new[](std::size_t inSize)
{
    return operator new(inSize);
}
ALLOCWATCH_EXPORT void* operator new(std::size_t inSize, const std::nothrow_t&) noexcept
{
    return grant() ? std::malloc(inSize ? inSize : 1) : nullptr;
}
ALLOCWATCH_EXPORT void* operator new[](std::size_t inSize, const std::nothrow_t& inTag) noexcept
{
    return operator new(inSize, inTag);
}
ALLOCWATCH_EXPORT void operator delete(void* inMemory) noexcept
{
    std::free(inMemory);
}
ALLOCWATCH_EXPORT void operator delete[](void* inMemory) noexcept
{
    std::free(inMemory);
}
ALLOCWATCH_EXPORT void operator delete(void* inMemory, std::size_t) noexcept
{
    std::free(inMemory);
}
ALLOCWATCH_EXPORT void operator delete[](void* inMemory, std::size_t) noexcept
{
    std::free(inMemory);
}
