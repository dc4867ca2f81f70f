/*
 * Backs the recursive lock contract with std::recursive_mutex, so a holding thread may Enter again
 * and must Leave as often.
 */
#pragma once

#include "CriticalSectionBase.h"

#include <mutex>

// The Linux lock behind BrellixEffects::CreateCriticalSection.
class CriticalSectionLinux : public BrellixEffects::CriticalSectionBase
{
public:
    CriticalSectionLinux() = default;
    ~CriticalSectionLinux() override = default;

    void Enter() override;
    void Leave() override;

private:
    std::recursive_mutex mRecursiveLock;
};
