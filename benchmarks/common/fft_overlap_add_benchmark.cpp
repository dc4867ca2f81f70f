#include "CustomFirSource.h"
#include "FftOverlapAdd.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// Throughput of one channel through the overlap-add filter, fed in host-sized
// calls, with a filter built the way the panner builds it.
static void BM_FftOverlapAddProcess(benchmark::State& state)
{
    const int64_t block = state.range(0);
    const int64_t callSize = state.range(1);

    CustomFirSource source;
    source.SetFilterSize(block);
    std::vector<float> gains(static_cast<size_t>(block));
    for (int64_t k = 0; k < block; ++k)
        gains[k] = 0.5f + 0.5f * std::sin(static_cast<float>(k) * 0.01f);
    source.SetDesiredFrequencyResponse(gains.data(), block);

    FftOverlapAdd processor;
    processor.SetBlockSize(block);
    processor.SetFirFilter(&source);

    std::vector<float> buffer(static_cast<size_t>(callSize));
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = std::sin(static_cast<float>(i) * 0.05f);

    for (auto _ : state)
    {
        processor.Process(buffer.data(), buffer.data(), callSize);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * callSize);
}
BENCHMARK(BM_FftOverlapAddProcess)
    ->Args({512, 64})
    ->Args({512, 512})
    ->Args({512, 4096})
    ->Args({2048, 512});

// The filter rebuild that the panner runs on the audio thread, up to twice a block.
static void BM_CustomFirSourceRebuild(benchmark::State& state)
{
    const int64_t taps = state.range(0);
    CustomFirSource source;
    source.SetFilterSize(taps);
    std::vector<float> gains(static_cast<size_t>(taps), 0.7f);
    for (auto _ : state)
    {
        source.SetDesiredFrequencyResponse(gains.data(), taps);
        benchmark::DoNotOptimize(source.GetFrequencyDomain());
    }
}
BENCHMARK(BM_CustomFirSourceRebuild)->Arg(512);
