#pragma once

// FFTW's planner keeps global state and is not thread-safe, while hosts create
// and delete effect instances on several threads at once. Every plan of ours
// is therefore made and destroyed through these functions, which serialise on
// one process-wide lock. Executing a plan (fftwf_execute) needs no lock.

#include <fftw3.h>

#include <memory>
#include <type_traits>

// Destroys a plan under the planner lock.
struct FftwPlanDestroy
{
    void operator()(fftwf_plan inPlan) const;
};

// A plan that is destroyed, under the planner lock, with its owner.
using FftwPlan = std::unique_ptr<std::remove_pointer_t<fftwf_plan>, FftwPlanDestroy>;

// Plans with FFTW_ESTIMATE, which neither measures nor touches the buffers.
// Each throws std::bad_alloc when FFTW makes no plan.
// Real-to-complex transform of inSize points, inIn -> inOut (inSize / 2 + 1 bins).
FftwPlan PlanR2C(int inSize, float* inIn, fftwf_complex* inOut);
// Complex-to-real transform of inSize points, inIn (inSize / 2 + 1 bins) -> inOut.
FftwPlan PlanC2R(int inSize, fftwf_complex* inIn, float* inOut);
