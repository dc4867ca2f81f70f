/*
 * Tests FftOverlapAdd, a block FFT convolver that reads its filter as a spectrum from a
 * FirFilterSourceBase. A local source sets that spectrum directly, either to a flat gain or to a
 * pure delay. The tests pin down one block of latency, output that does not depend on call sizes,
 * in-place use, when the before-process delegate runs, resizing and Reset, and the assertions on a
 * missing or mismatched filter. The fixture uses 64-sample blocks and 65 bins.
 */
#include "FftOverlapAdd.h"
#include "TestNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{
// A filter given directly as a spectrum: unity, or a pure delay of d samples.
class SpectrumSource : public FirFilterSourceBase
{
public:
    explicit SpectrumSource(int64_t inBins) : mBins(static_cast<size_t>(inBins)) { SetDelay(0); }

    int64_t GetFrequencyDomainSize() override { return static_cast<int64_t>(mBins.size()); }
    fftwf_complex* GetFrequencyDomain() override { return mBins.data(); }

    // H[k] = exp(-i 2 pi k d / N) over the N = 2 (bins - 1) point transform.
    void SetDelay(int64_t inDelay)
    {
        // B bins span an N = 2(B - 1) point transform, so the fixture's 65 bins give N = 128.
        const double n = 2.0 * static_cast<double>(mBins.size() - 1);
        for (size_t k = 0; k < mBins.size(); ++k)
        {
            const double phase =
                -2.0 * M_PI * static_cast<double>(k) * static_cast<double>(inDelay) / n;
            mBins[k][0] = static_cast<float>(std::cos(phase));
            mBins[k][1] = static_cast<float>(std::sin(phase));
        }
    }
    void SetGain(float inGain)
    {
        for (auto& bin : mBins)
        {
            bin[0] = inGain;
            bin[1] = 0.0f;
        }
    }

private:
    std::vector<fftwf_complex> mBins;
};

class FftOverlapAddTest : public ::testing::Test
{
protected:
    static constexpr int64_t kBlock = 64;

    FftOverlapAddTest() : mSource(kBlock + 1)
    {
        mProcessor.SetBlockSize(kBlock);
        mProcessor.SetFirFilter(&mSource);
    }

    std::vector<float> ProcessAll(const std::vector<float>& inInput)
    {
        std::vector<float> output(inInput.size());
        mProcessor.Process(inInput.data(), output.data(), static_cast<int64_t>(inInput.size()));
        return output;
    }

    SpectrumSource mSource;
    FftOverlapAdd mProcessor;
};

constexpr int64_t FftOverlapAddTest::kBlock;
} // namespace

TEST_F(FftOverlapAddTest, UnitySpectrumPassesTheSignalOneBlockLate)
{
    const std::vector<float> input = brxtest::Noise(10 * kBlock, 1, 1.0f);
    const std::vector<float> output = ProcessAll(input);
    // Nothing is filtered until one full block has been gathered, so samples 0 to 63 must be
    // exactly zero, not just small.
    for (int64_t i = 0; i < kBlock; ++i)
        ASSERT_EQ(output[i], 0.0f) << i;
    for (size_t i = kBlock; i < input.size(); ++i)
        ASSERT_NEAR(output[i], input[i - kBlock], 1e-5f) << i;
}

TEST_F(FftOverlapAddTest, ImpulseComesOutAfterBlockPlusFilterDelay)
{
    for (int64_t delay : {int64_t(0), int64_t(1), int64_t(17), kBlock - 1, kBlock})
    {
        mSource.SetDelay(delay);
        mProcessor.Reset();
        std::vector<float> input(5 * kBlock, 0.0f);
        input[0] = 1.0f;
        const std::vector<float> output = ProcessAll(input);
        for (size_t i = 0; i < output.size(); ++i)
        {
            // The only nonzero sample is at kBlock + d: d = 17 puts it at 81, and d = kBlock puts
            // it at 128.
            const float expected = static_cast<int64_t>(i) == kBlock + delay ? 1.0f : 0.0f;
            ASSERT_NEAR(output[i], expected, 1e-5f) << "delay " << delay << " sample " << i;
        }
    }
}

TEST_F(FftOverlapAddTest, OutputDoesNotDependOnCallSizes)
{
    mSource.SetDelay(5);
    const std::vector<float> input = brxtest::Noise(20 * kBlock, 2, 1.0f);
    const std::vector<float> reference = ProcessAll(input);

    // Call sizes cycle through single samples, sizes at block edges, more than three blocks, and
    // zero or negative counts; positive counts are trimmed at the end of the input.
    const int64_t pattern[] = {1, 7, kBlock - 1, 0, 3 * kBlock + 5, -4, kBlock, kBlock + 1, 2};
    FftOverlapAdd chunked;
    chunked.SetBlockSize(kBlock);
    chunked.SetFirFilter(&mSource);
    // NaN marks each sample not yet written, so a sample that a call missed fails the exact
    // comparison below.
    std::vector<float> output(input.size(), std::numeric_limits<float>::quiet_NaN());
    size_t done = 0;
    for (size_t call = 0; done < input.size(); ++call)
    {
        int64_t count = pattern[call % (sizeof(pattern) / sizeof(pattern[0]))];
        if (count > 0)
            count = std::min<int64_t>(count, static_cast<int64_t>(input.size() - done));
        // Counts of zero or less must touch nothing, not even the buffers.
        chunked.Process(input.data() + done, output.data() + done, count);
        // Only positive counts advance, so after a zero or negative call the next pattern entry
        // starts at the same place.
        if (count > 0)
            done += static_cast<size_t>(count);
    }
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ(output[i], reference[i]) << i;
}

TEST_F(FftOverlapAddTest, InputAndOutputMayShareABuffer)
{
    mSource.SetDelay(3);
    const std::vector<float> input = brxtest::Noise(6 * kBlock + 9, 3, 1.0f);
    const std::vector<float> reference = ProcessAll(input);

    FftOverlapAdd inPlace;
    inPlace.SetBlockSize(kBlock);
    inPlace.SetFirFilter(&mSource);
    std::vector<float> buffer = input;
    // Input and output are one pointer here; the result must match the two-buffer run bit for bit.
    inPlace.Process(buffer.data(), buffer.data(), static_cast<int64_t>(buffer.size()));
    EXPECT_EQ(buffer, reference);
}

namespace
{
// Checks, at each call, that the block just completed has been fully output
// and nothing beyond it yet, then silences the filter.
class RecordingDelegate : public BeforeProcessDelegateBase
{
public:
    RecordingDelegate(const std::vector<float>& inOutput, SpectrumSource& inSource, int64_t inBlock)
        : mOutput(inOutput), mSource(inSource), mBlock(inBlock)
    {
    }

    void BeforeProcess() override
    {
        // At call c, samples below (c+1) x 64 must be written and sample (c+1) x 64 not yet: the
        // delegate runs once a block's outputs are written, before any later sample.
        const size_t end = static_cast<size_t>((mCalls + 1) * mBlock);
        for (size_t i = 0; i < end; ++i)
            EXPECT_FALSE(std::isnan(mOutput[i])) << "call " << mCalls << " sample " << i;
        if (end < mOutput.size())
        {
            EXPECT_TRUE(std::isnan(mOutput[end])) << "call " << mCalls;
        }
        ++mCalls;
        // The first call sets gain 0 and later calls set gain 1, so the output block that goes
        // silent shows when each call took effect.
        mSource.SetGain(mCalls == 1 ? 0.0f : 1.0f);
    }

    int mCalls = 0;

private:
    const std::vector<float>& mOutput;
    SpectrumSource& mSource;
    int64_t mBlock;
};
} // namespace

TEST_F(FftOverlapAddTest, DelegateRunsOncePerBlockBeforeTheBlockIsFiltered)
{
    std::vector<float> output(4 * kBlock + 5, std::numeric_limits<float>::quiet_NaN());
    RecordingDelegate delegate(output, mSource, kBlock);
    mProcessor.SetBeforeProcessDelegate(&delegate);

    const std::vector<float> input(output.size(), 1.0f);
    // 3 x 64 + 5 samples complete three blocks, so the delegate runs three times; the next 64
    // samples complete a fourth.
    mProcessor.Process(input.data(), output.data(), 3 * kBlock + 5);
    EXPECT_EQ(delegate.mCalls, 3);
    mProcessor.Process(input.data() + 3 * kBlock + 5, output.data() + 3 * kBlock + 5, kBlock);
    EXPECT_EQ(delegate.mCalls, 4);

    // The first call silenced the filter in time for the first block, which
    // is heard during the second; the second call restored unity for the next.
    for (int64_t i = kBlock; i < 2 * kBlock; ++i)
        ASSERT_NEAR(output[i], 0.0f, 1e-6f) << i;
    for (int64_t i = 2 * kBlock; i < 4 * kBlock; ++i)
        ASSERT_NEAR(output[i], 1.0f, 1e-5f) << i;

    // With the delegate cleared, two more blocks make no further calls.
    mProcessor.SetBeforeProcessDelegate(nullptr);
    mProcessor.Process(input.data(), output.data(), 2 * kBlock);
    EXPECT_EQ(delegate.mCalls, 4);
}

TEST_F(FftOverlapAddTest, ResizingKeepsOrRestartsTheStream)
{
    const std::vector<float> input = brxtest::Noise(8 * kBlock, 4, 1.0f);
    const std::vector<float> reference = ProcessAll(input);

    // The same size keeps the block in progress and the overlap.
    FftOverlapAdd same;
    same.SetBlockSize(kBlock);
    same.SetFirFilter(&mSource);
    std::vector<float> output(input.size());
    // 96 samples stop halfway through the second block, so a restart there would show as a
    // difference from the reference.
    const int64_t half = 3 * kBlock / 2;
    same.Process(input.data(), output.data(), half);
    same.SetBlockSize(kBlock);
    same.Process(input.data() + half, output.data() + half,
                 static_cast<int64_t>(input.size()) - half);
    EXPECT_EQ(output, reference);

    // A new size starts from silence with the new block length.
    SpectrumSource wide(2 * kBlock + 1);
    same.SetBlockSize(2 * kBlock);
    same.SetFirFilter(&wide);
    EXPECT_EQ(same.GetBlockSize(), 2 * kBlock);
    same.Process(input.data(), output.data(), static_cast<int64_t>(input.size()));
    for (int64_t i = 0; i < 2 * kBlock; ++i)
        ASSERT_EQ(output[i], 0.0f) << i;
    for (size_t i = 2 * kBlock; i < input.size(); ++i)
        ASSERT_NEAR(output[i], input[i - 2 * kBlock], 1e-5f) << i;

    // Reset returns to the state just after sizing.
    same.SetBlockSize(kBlock);
    same.SetFirFilter(&mSource);
    // 2 x 64 + 7 samples leave a partial block and an overlap behind, which Reset must clear for
    // the output to match the reference exactly.
    same.Process(input.data(), output.data(), 2 * kBlock + 7);
    same.Reset();
    same.Process(input.data(), output.data(), static_cast<int64_t>(input.size()));
    EXPECT_EQ(output, reference);
}

TEST(FftOverlapAddDeathTest, StopsOnAMissingOrMismatchedFilter)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<float> input(64, 0.0f);
    std::vector<float> output(64);

    FftOverlapAdd unfiltered;
    unfiltered.SetBlockSize(32);
    // Without a filter, 31 samples never complete a 32-sample block and pass; the 32nd completes
    // one and stops on the missing filter.
    unfiltered.Process(input.data(), output.data(), 31);
    EXPECT_DEATH(unfiltered.Process(input.data(), output.data(), 1), "mFirFilter");

    // 32 bins where 32-sample blocks need 33, so the first completed block stops on the size
    // check.
    SpectrumSource tooSmall(32);
    FftOverlapAdd mismatched;
    mismatched.SetBlockSize(32);
    mismatched.SetFirFilter(&tooSmall);
    EXPECT_DEATH(mismatched.Process(input.data(), output.data(), 32),
                 "mFirFilter->GetFrequencyDomainSize\\(\\) == mComplexSize");
}
