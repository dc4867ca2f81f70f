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

FftwPlan Owned(fftwf_plan inPlan)
{
    if (inPlan == nullptr)
        throw std::bad_alloc();
    return FftwPlan(inPlan);
}
} // namespace

void FftwPlanDestroy::operator()(fftwf_plan inPlan) const
{
    std::lock_guard<std::mutex> guard(PlanLock());
    fftwf_destroy_plan(inPlan);
}

FftwPlan PlanR2C(int inSize, float* inIn, fftwf_complex* inOut)
{
    std::unique_lock<std::mutex> guard(PlanLock());
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(inSize, inIn, inOut, FFTW_ESTIMATE);
    guard.unlock();
    return Owned(plan);
}

FftwPlan PlanC2R(int inSize, fftwf_complex* inIn, float* inOut)
{
    std::unique_lock<std::mutex> guard(PlanLock());
    fftwf_plan plan = fftwf_plan_dft_c2r_1d(inSize, inIn, inOut, FFTW_ESTIMATE);
    guard.unlock();
    return Owned(plan);
}
