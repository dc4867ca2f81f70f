#pragma once

// FFTW's planner keeps global state and is not thread-safe, while hosts create
// and delete effect instances on several threads at once. Every plan of ours
// is therefore made and destroyed through these functions, which serialise on
// one process-wide lock. Executing a plan (fftwf_execute) needs no lock.

#include <fftw3.h>

#include <mutex>

namespace BrellixEffects
{
// The lock behind the functions below, for plan kinds they do not cover.
// Hold it around any other fftwf_plan_* call and any fftwf_destroy_plan.
std::mutex& FftwPlanLock();

// Real-to-complex transform of inSize points, inIn -> inOut (inSize / 2 + 1 bins).
fftwf_plan PlanR2C(int inSize, float* inIn, fftwf_complex* inOut, unsigned inFlags = FFTW_ESTIMATE);
// Complex-to-real transform of inSize points, inIn (inSize / 2 + 1 bins) -> inOut.
fftwf_plan PlanC2R(int inSize, fftwf_complex* inIn, float* inOut, unsigned inFlags = FFTW_ESTIMATE);
// Complex-to-complex transform of inSize points; inSign is FFTW_FORWARD or FFTW_BACKWARD.
fftwf_plan PlanC2C(int inSize, fftwf_complex* inIn, fftwf_complex* inOut, int inSign,
                   unsigned inFlags = FFTW_ESTIMATE);
// Destroys a plan; null is allowed and does nothing.
void DestroyPlan(fftwf_plan inPlan);
} // namespace BrellixEffects
