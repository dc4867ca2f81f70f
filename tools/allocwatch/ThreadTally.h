// What the replaced allocation and lock functions report about the calling
// thread. Safe inside malloc itself: they touch only plain thread-locals and
// never allocate.
#pragma once

namespace allocwatch
{

void noteAllocatorCall();
void noteLock();

} // namespace allocwatch
