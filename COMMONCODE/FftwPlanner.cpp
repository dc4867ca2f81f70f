#include "FftwPlanner.h"

#include <mutex>
#include <new>

namespace
{
std::mutex& MakeLock()
{
    static std::mutex sLock;
    // Our lock covers this plug-in only, but the FFTW library is shared with
    // every other plug-in in the host process (our other effect included).
    // FFTW's own planner lock serialises them all.
    fftwf_make_planner_thread_safe();
    return sLock;
}

std::mutex& PlanLock()
{
    // Initialised once, under the language's guarded initialisation of statics.
    static std::mutex& sLock = MakeLock();
    return sLock;
}

// The plan inPlanner makes under the planner lock, given to an owner once
// the lock is released.
template <typename Planner>
FftwPlan Planned(Planner inPlanner)
{
    std::unique_lock<std::mutex> guard(PlanLock());
    fftwf_plan plan = inPlanner();
    guard.unlock();
    if (plan == nullptr)
        throw std::bad_alloc();
    return FftwPlan(plan);
}
} // namespace

void FftwPlanDestroy::operator()(fftwf_plan inPlan) const
{
    std::lock_guard<std::mutex> guard(PlanLock());
    fftwf_destroy_plan(inPlan);
}

FftwPlan PlanR2C(int inSize, float* inIn, fftwf_complex* inOut)
{
    return Planned([&] { return fftwf_plan_dft_r2c_1d(inSize, inIn, inOut, FFTW_ESTIMATE); });
}

FftwPlan PlanC2R(int inSize, fftwf_complex* inIn, float* inOut)
{
    return Planned([&] { return fftwf_plan_dft_c2r_1d(inSize, inIn, inOut, FFTW_ESTIMATE); });
}
