// The bytes the process's allocator has handed out and not yet taken back,
// for tests that bound what a piece of code keeps. Where a sanitizer owns
// the allocator it answers; elsewhere the C library's accounting does (all
// its arenas and the large blocks it maps on their own).
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <cstddef>
// The sanitizer runtimes' own count; GCC installs no header declaring it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace brxtest
{

inline long long HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks) + static_cast<long long>(info.hblkhd);
#endif
}

} // namespace brxtest
