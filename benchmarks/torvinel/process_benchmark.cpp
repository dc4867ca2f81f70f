// What processReplacing costs at each render level with 4 and 10 grooves and
// with each form of the frame's loops this processor runs, beside the bare
// FFTW work of the same frames (one forward and one inverse 1024-point
// transform per channel and frame). The counter x_fftw is the ratio of the
// two: how much the vocoder adds around its transforms.
#include "BaseDLL.h"
#include "FftwMemory.h"
#include "FftwPlanner.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace
{

constexpr int kBlock = 512;
constexpr float kRenderLevels[] = {0.1f, 0.35f, 0.6f, 0.85f}; // overlap 2, 4, 8, 16
constexpr KernelSet kSets[] = {KernelSet::Scalar, KernelSet::Sse2, KernelSet::Avx2,
                               KernelSet::Avx512};

VstIntPtr HostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The thread's own processor time, for both sides of the ratio: on a busy
// machine wall time also counts the turns other programs take.
struct Clock
{
    using rep = int64_t;
    using period = std::nano;
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock>;
    [[maybe_unused]] static constexpr bool is_steady = true;
    static time_point now()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return time_point(duration(now.tv_sec * 1000000000LL + now.tv_nsec));
    }
};

// Nanoseconds for inTransformPairs forward and inverse transforms of 1024
// points, averaged over enough rounds to be steady.
double BareFftwNanoseconds(int inTransformPairs)
{
    FftwRealBuffer real = AllocateFftwReal(kFrameSize);
    FftwRealBuffer back = AllocateFftwReal(kFrameSize);
    FftwComplexBuffer spectrum = AllocateFftwComplex(kNumBins);
    FftwPlan forward = PlanR2C(kFrameSize, real.get(), spectrum.get());
    FftwPlan inverse = PlanC2R(kFrameSize, spectrum.get(), back.get());
    for (int i = 0; i < kFrameSize; ++i)
        real[i] = std::sin(0.1f * i);
    long rounds = 0;
    const auto start = Clock::now();
    auto elapsed = std::chrono::nanoseconds(0);
    while (elapsed < std::chrono::milliseconds(50))
    {
        for (int p = 0; p < inTransformPairs; ++p)
        {
            fftwf_execute(forward.get());
            fftwf_execute(inverse.get());
            // The inverse overwrites its input; start each pair from the same frame.
            real[p % kFrameSize] += back[0] * 1e-30f;
        }
        ++rounds;
        elapsed = Clock::now() - start;
    }
    return static_cast<double>(elapsed.count()) / rounds;
}

void BM_ProcessReplacing(benchmark::State& state)
{
    const KernelSet set = kSets[state.range(2)];
    if (!KernelSetSupported(set))
    {
        state.SkipWithError("this processor does not run this set");
        return;
    }
    BaseDLL effect(HostCallback);
    effect.UseKernels(set);
    effect.setParameter(kRenderLevel, kRenderLevels[state.range(0)]);
    effect.setParameter(kNumGrooves, state.range(1) == 4 ? 0.25f : 1.0f);
    effect.setParameter(kDryOutLvl, 0.5f);
    effect.setBlockSize(kBlock);
    effect.resume();

    std::vector<float> left(kBlock), right(kBlock), outLeft(kBlock), outRight(kBlock);
    for (int i = 0; i < kBlock; ++i)
    {
        left[i] = 0.5f * std::sin(0.0713f * i) + 0.2f * std::sin(0.31f * i);
        right[i] = 0.5f * std::sin(0.0519f * i);
    }
    float* ins[2] = {left.data(), right.data()};
    float* outs[2] = {outLeft.data(), outRight.data()};
    for (int warm = 0; warm < 16; ++warm)
        effect.processReplacing(ins, outs, kBlock);

    const auto start = Clock::now();
    for (auto _ : state)
    {
        effect.processReplacing(ins, outs, kBlock);
        benchmark::ClobberMemory();
    }
    const double processNs =
        static_cast<double>(std::chrono::nanoseconds(Clock::now() - start).count()) /
        state.iterations();

    const int overlap = effect.GetOverlapFactor();
    const int framesPerBlock = kBlock / (kFrameSize / overlap); // per channel
    const double fftwNs = BareFftwNanoseconds(2 * framesPerBlock);
    state.SetItemsProcessed(state.iterations() * kBlock);
    state.counters["overlap"] = overlap;
    state.counters["fftw_ns"] = fftwNs;
    state.counters["x_fftw"] = processNs / fftwNs;
}

BENCHMARK(BM_ProcessReplacing)
    ->ArgsProduct({{0, 1, 2, 3}, {4, 10}, {0, 1, 2, 3}})
    ->ArgNames({"level", "grooves", "set"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
