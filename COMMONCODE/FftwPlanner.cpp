#include "FftwPlanner.h"

namespace BrellixEffects
{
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
} // namespace

std::mutex& FftwPlanLock()
{
    // Initialised once, under the language's guarded initialisation of statics.
    static std::mutex& sLock = MakeLock();
    return sLock;
}

fftwf_plan PlanR2C(int inSize, float* inIn, fftwf_complex* inOut, unsigned inFlags)
{
    std::lock_guard<std::mutex> guard(FftwPlanLock());
    return fftwf_plan_dft_r2c_1d(inSize, inIn, inOut, inFlags);
}

fftwf_plan PlanC2R(int inSize, fftwf_complex* inIn, float* inOut, unsigned inFlags)
{
    std::lock_guard<std::mutex> guard(FftwPlanLock());
    return fftwf_plan_dft_c2r_1d(inSize, inIn, inOut, inFlags);
}

fftwf_plan PlanC2C(int inSize, fftwf_complex* inIn, fftwf_complex* inOut, int inSign,
                   unsigned inFlags)
{
    std::lock_guard<std::mutex> guard(FftwPlanLock());
    return fftwf_plan_dft_1d(inSize, inIn, inOut, inSign, inFlags);
}

void DestroyPlan(fftwf_plan inPlan)
{
    if (inPlan == nullptr)
        return;
    std::lock_guard<std::mutex> guard(FftwPlanLock());
    fftwf_destroy_plan(inPlan);
}
} // namespace BrellixEffects
