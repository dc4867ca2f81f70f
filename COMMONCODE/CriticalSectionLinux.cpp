/*
 * Routes the abstract lock's Enter and Leave to one std::recursive_mutex, and makes that lock for
 * callers.
 */
#include "CriticalSectionLinux.h"

void CriticalSectionLinux::Enter()
{
    mRecursiveLock.lock();
}

void CriticalSectionLinux::Leave()
{
    mRecursiveLock.unlock();
}

namespace BrellixEffects
{
CriticalSectionBase* CreateCriticalSection()
{
    return new CriticalSectionLinux();
}
} // namespace BrellixEffects
