// What processReplacing costs for a still and a moving program, beside the
// bare FFTW work of the same blocks. Per 512-sample block each channel's
// overlap-add filter runs one forward and one inverse 1024-point transform;
// a block whose points moved also rebuilds both FIR filters, one inverse and
// one forward transform each. The counter x_fftw is the ratio of the two:
// what the effect costs around the transforms it cannot avoid.
#include "BaseDLL.h"
#include "FftwMemory.h"
#include "FftwPlanner.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace
{

constexpr int kHostBuffer = 512;
constexpr int kStillProgram = 0;  // "Static Shelf": nothing moves
constexpr int kMovingProgram = 5; // "Crazy": curves rebuilt every block

using Clock = std::chrono::steady_clock;

// Nanoseconds for inPairs forward and inverse 1024-point real transforms.
double BareFftwNanoseconds(int inPairs)
{
    FftwRealBuffer time = AllocateFftwReal(kTransformSize);
    FftwRealBuffer back = AllocateFftwReal(kTransformSize);
    FftwComplexBuffer spectrum = AllocateFftwComplex(kNumBins + 1);
    FftwPlan forward = PlanR2C(kTransformSize, time.get(), spectrum.get());
    FftwPlan inverse = PlanC2R(kTransformSize, spectrum.get(), back.get());
    for (int i = 0; i < kTransformSize; ++i)
        time[i] = i < kBlockSize ? std::sin(0.05f * static_cast<float>(i)) : 0.0f;
    long rounds = 0;
    const auto start = Clock::now();
    auto elapsed = std::chrono::nanoseconds(0);
    while (elapsed < std::chrono::milliseconds(100))
    {
        for (int p = 0; p < inPairs; ++p)
        {
            fftwf_execute(forward.get());
            fftwf_execute(inverse.get());
        }
        benchmark::DoNotOptimize(back[7]);
        ++rounds;
        elapsed = Clock::now() - start;
    }
    return static_cast<double>(elapsed.count()) / static_cast<double>(rounds);
}

void BM_ProcessReplacing(benchmark::State& state)
{
    const int program = static_cast<int>(state.range(0));
    BaseDLL effect(nullptr);
    effect.setSampleRate(44100.0f);
    effect.setProgram(program);
    effect.resume();
    std::vector<float> inL(kHostBuffer), inR(kHostBuffer), outL(kHostBuffer), outR(kHostBuffer);
    for (int i = 0; i < kHostBuffer; ++i)
    {
        inL[i] = 0.5f * std::sin(0.031f * static_cast<float>(i));
        inR[i] = 0.5f * std::sin(0.017f * static_cast<float>(i));
    }
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    // Past the first build, so a still program shows its steady cost.
    for (int i = 0; i < 4; ++i)
        effect.processReplacing(in, out, kHostBuffer);

    const long buildsBefore = effect.GetBuildCount();
    long blocks = 0;
    const auto start = Clock::now();
    for (auto _ : state)
    {
        effect.processReplacing(in, out, kHostBuffer);
        benchmark::DoNotOptimize(outL[3]);
        benchmark::DoNotOptimize(outR[3]);
        ++blocks;
    }
    const double effectNs =
        static_cast<double>(std::chrono::nanoseconds(Clock::now() - start).count()) /
        static_cast<double>(blocks);
    const double buildsPerBlock =
        static_cast<double>(effect.GetBuildCount() - buildsBefore) / static_cast<double>(blocks);

    // Two transform pairs per block for the channels, two more per build.
    const bool moving = buildsPerBlock > 0.5;
    const double floorNs = BareFftwNanoseconds(moving ? 4 : 2);
    state.counters["builds_per_block"] = buildsPerBlock;
    state.counters["fftw_ns"] = floorNs;
    state.counters["x_fftw"] = effectNs / floorNs;
    state.SetLabel(program == kStillProgram ? "still (Static Shelf)" : "moving (Crazy)");
}

BENCHMARK(BM_ProcessReplacing)->Arg(kStillProgram)->Arg(kMovingProgram);

} // namespace
