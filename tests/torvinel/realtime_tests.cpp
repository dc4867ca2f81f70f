// The audio path allocates nothing and takes no lock: every allocation
// function, and the mutex lock everything above the C library goes through,
// is replaced here by one that counts the calls the watched thread makes.
#include "AllocationFailure.h"
#include "AllocationWatch.h"
#include "BaseDLLEdit.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

namespace
{

using allocwatch::AllocationWatch;
using allocwatch::kCountsLocks;
using torvineltest::MakeEffect;

TEST(AudioThread, TheCountersSeeAllocationsAndLocks)
{
    long allocations = 0, locks = 0;
    {
        AllocationWatch watch;
        // Through volatile pointers: the counting functions live in another
        // file, so the compiler may otherwise drop each pair as unused.
        int* volatile number = new int(3);
        delete number;
        void* volatile memory = std::malloc(16);
        std::free(memory);
        std::mutex mutex;
        {
            std::lock_guard<std::mutex> guard(mutex);
        }
        if (mutex.try_lock())
            mutex.unlock();
        allocations = watch.calls();
        locks = watch.locks();
    }
    EXPECT_GE(allocations, 2);
    if (kCountsLocks)
    {
        EXPECT_EQ(locks, 2);
    }
}

TEST(AudioThread, ProcessingNeverAllocatesNorLocks)
{
    auto effect = MakeEffect();
    effect->setBlockSize(512);
    effect->setParameter(kDryOutLvl, 0.5f);
    effect->resume();
    std::vector<float> left(3000), right(3000), outLeft(3000), outRight(3000);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = right[i] = (i % 97) / 97.0f - 0.5f;
    float* ins[2] = {left.data(), right.data()};
    float* outs[2] = {outLeft.data(), outRight.data()};

    long count = 0;
    long locks = 0;
    auto process = [&](VstInt32 inFrames)
    {
        AllocationWatch watch;
        for (int block = 0; block < 8; ++block)
            effect->processReplacing(ins, outs, inFrames);
        count += watch.calls();
        locks += watch.locks();
    };
    process(512);
    // Reconfigurations run on the audio thread at the next block.
    effect->setParameter(kRenderLevel, 0.85f);
    effect->setParameter(kNumGrooves, 1.0f);
    process(512);
    // Longer than the input copies: processed in pieces.
    process(3000);
    effect->setParameter(kRenderLevel, 0.1f);
    process(1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(locks, 0);
}

// Memory running out at any allocation of the construction gives the host
// no effect (createEffectInstance answers bad_alloc with null) and never
// stops the program.
TEST(Construction, RunningOutOfMemoryAnywhereThrowsBadAlloc)
{
    EXPECT_GT(allocwatch::AllocationsToBuild<BaseDLLEdit>(&torvineltest::HostCallback), 5);
}

} // namespace
