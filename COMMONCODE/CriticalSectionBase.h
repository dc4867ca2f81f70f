#pragma once

namespace BrellixEffects
{
// A recursive lock: a thread that holds it may Enter again without waiting;
// other threads get it once the holder has called Leave as often as Enter.
class CriticalSectionBase
{
public:
    virtual ~CriticalSectionBase() {}

    virtual void Enter() = 0;
    virtual void Leave() = 0;
};

// Makes this platform's lock. The caller owns it and deletes it through the
// base pointer.
CriticalSectionBase* CreateCriticalSection();

// Holds a lock for the life of a scope, and gives it back on every way out
// of the scope, exceptions included.
class CriticalSectionScope
{
public:
    explicit CriticalSectionScope(CriticalSectionBase* inCriticalSection)
        : mCriticalSection(inCriticalSection)
    {
        mCriticalSection->Enter();
    }
    explicit CriticalSectionScope(CriticalSectionBase& inCriticalSection)
        : CriticalSectionScope(&inCriticalSection)
    {
    }
    ~CriticalSectionScope() { mCriticalSection->Leave(); }

    CriticalSectionScope(const CriticalSectionScope&) = delete;
    CriticalSectionScope& operator=(const CriticalSectionScope&) = delete;

private:
    CriticalSectionBase* mCriticalSection;
};
} // namespace BrellixEffects
