/*
 * Stresses plan creation and destruction from eight threads at once, six rounds each, with block
 * sizes that differ between threads in the same round. Each round builds a flat FIR source feeding
 * an overlap-add processor and checks an impulse sent through it. It then makes its own forward
 * and inverse real FFT plans over fresh buffers and checks a round trip. Any mismatch bumps one
 * shared atomic counter, which is read only after every thread has joined.
 */
#include "CustomFirSource.h"
#include "FftOverlapAdd.h"
#include "FftwMemory.h"
#include "FftwPlanner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

// Hosts make and delete instances on several threads at once; every plan
// made or destroyed meanwhile must come out right.
TEST(FftwPlanner, PlansFromManyThreadsAtOnce)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 6;
    // Atomic because every thread may increment it at the same moment.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [t, &failures]
            {
                for (int round = 0; round < kRounds; ++round)
                {
                    // Cycles through 32, 64, 128 and 256: thread 3 in round 2 gets 32 << (5 % 4) =
                    // 64, while its neighbours get other sizes.
                    const int64_t block = int64_t(32) << ((t + round) % 4);
                    CustomFirSource source;
                    source.SetFilterSize(block);
                    std::vector<float> gains(static_cast<size_t>(block), 1.0f);
                    source.SetDesiredFrequencyResponse(gains.data(), block);

                    FftOverlapAdd processor;
                    processor.SetBlockSize(block);
                    processor.SetFirFilter(&source);
                    std::vector<float> signal(static_cast<size_t>(3 * block), 0.0f);
                    signal[0] = 1.0f;
                    processor.Process(signal.data(), signal.data(), 3 * block);
                    // With every gain at 1, the impulse at sample 0 must come back with unit
                    // height at block + block / 2 (index 96 for a block of 64), within 0.05.
                    if (std::fabs(signal[static_cast<size_t>(block + block / 2)] - 1.0f) > 0.05f)
                        ++failures;

                    // Plans of an engine's own, made and destroyed beside the others.
                    FftwRealBuffer time = AllocateFftwReal(static_cast<size_t>(block));
                    FftwComplexBuffer bins =
                        AllocateFftwComplex(static_cast<size_t>(block / 2 + 1));
                    FftwPlan forward = PlanR2C(static_cast<int>(block), time.get(), bins.get());
                    FftwPlan inverse = PlanC2R(static_cast<int>(block), bins.get(), time.get());
                    time[1] = 1.0f;
                    fftwf_execute(forward.get());
                    fftwf_execute(inverse.get());
                    // FFTW's transforms are unnormalised, so the round trip scales the unit
                    // impulse at index 1 by the block size; the tolerance is one percent of that.
                    if (std::fabs(time[1] - static_cast<float>(block)) > 0.01f * block)
                        ++failures;
                }
            });
    // Every thread must finish before the counter is read, or late failures would go uncounted.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}
