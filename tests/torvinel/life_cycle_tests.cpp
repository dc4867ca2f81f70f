// Latency reports, the reconfiguration protocol between parameter calls and
// the audio thread, and the sample rates the groove motion follows.
#include "TestHost.h"
#include "TestNoise.h"

#include <gtest/gtest.h>

#include <cmath>

using torvineltest::gIoChangedCount;
using torvineltest::MakeEffect;
using torvineltest::Render;
using torvineltest::Silence;
using torvineltest::Stereo;

namespace
{

constexpr VstInt32 kNoReport = -1;

class LifeCycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEffect = MakeEffect();
        gIoChangedCount = 0;
        ForgetLatency();
    }
    // The host sees a report as a new value in the record; a sentinel shows
    // whether one came.
    void ForgetLatency() { mEffect->getAeffect()->initialDelay = kNoReport; }
    VstInt32 ReportedLatency() { return mEffect->getAeffect()->initialDelay; }
    void Process(size_t inFrames) { Render(*mEffect, Silence(inFrames), inFrames); }

    std::unique_ptr<BaseDLL> mEffect;
};

TEST(LifeCycleStart, NewEffectReportsOneFrameOfLatencyAndTellsTheHostOnce)
{
    gIoChangedCount = 0;
    auto effect = MakeEffect();
    EXPECT_EQ(effect->getAeffect()->initialDelay, 1024);
    EXPECT_EQ(gIoChangedCount, 1); // "Render Level" went from 0 to its default
    EXPECT_EQ(effect->GetOverlapFactor(), 4);
    EXPECT_EQ(effect->GetNumGrooves(), 4);
}

TEST_F(LifeCycle, SuspendedChangesApplyAtOnce)
{
    for (float level : {0.1f, 0.35f, 0.6f, 0.85f})
    {
        ForgetLatency();
        mEffect->setParameter(kRenderLevel, level);
        EXPECT_EQ(ReportedLatency(), 1024) << level;
        EXPECT_EQ(mEffect->GetOverlapFactor(), OverlapFactorOf(level));
    }
    EXPECT_EQ(gIoChangedCount, 4);
}

TEST_F(LifeCycle, SameRenderLevelIsNoNews)
{
    mEffect->setParameter(kRenderLevel, 0.3f);
    EXPECT_EQ(gIoChangedCount, 0);
    EXPECT_EQ(ReportedLatency(), kNoReport);
    // A new value that keeps the overlap factor is still news to the host,
    // but nothing needs to be rebuilt.
    mEffect->setParameter(kRenderLevel, 0.31f);
    EXPECT_EQ(gIoChangedCount, 1);
    EXPECT_EQ(ReportedLatency(), kNoReport);
}

TEST_F(LifeCycle, ProcessingChangesApplyAtTheNextBlockWithAClearedEngine)
{
    mEffect->setParameter(kWetOutLvl, 0.0f);
    mEffect->setParameter(kDryOutLvl, 0.8333333f);
    mEffect->resume();
    Stereo first = Silence(512);
    first.mLeft[0] = 1.0f; // would come out at 1024 if the engine kept it
    Render(*mEffect, first, 512);
    ForgetLatency();

    mEffect->setParameter(kRenderLevel, 0.6f);
    EXPECT_EQ(gIoChangedCount, 1);
    EXPECT_EQ(mEffect->GetOverlapFactor(), 4); // only stored so far
    EXPECT_EQ(ReportedLatency(), kNoReport);

    const Stereo next = Render(*mEffect, Silence(2048), 2048);
    EXPECT_EQ(mEffect->GetOverlapFactor(), 8);
    EXPECT_EQ(ReportedLatency(), 1024);
    for (float x : next.mLeft)
        ASSERT_EQ(x, 0.0f);

    // A block never ends the processing state: the next change waits again.
    ForgetLatency();
    mEffect->setParameter(kNumGrooves, 0.5f);
    EXPECT_EQ(mEffect->GetNumGrooves(), 4);
    Process(64);
    EXPECT_EQ(mEffect->GetNumGrooves(), 6);
    EXPECT_EQ(ReportedLatency(), 1024);
}

TEST_F(LifeCycle, AHostWithoutResumeStartsProcessingAtItsFirstBlock)
{
    Process(512);
    mEffect->setParameter(kRenderLevel, 0.85f);
    EXPECT_EQ(mEffect->GetOverlapFactor(), 4);
    Process(16);
    EXPECT_EQ(mEffect->GetOverlapFactor(), 16);
}

TEST_F(LifeCycle, SuspendReportsResetsAndAppliesChangesAtOnceAgain)
{
    mEffect->resume();
    Process(44100);
    EXPECT_NE(mEffect->GetGroovePhase(), 0.5f);
    ForgetLatency();
    mEffect->suspend();
    EXPECT_EQ(ReportedLatency(), 1024);
    EXPECT_EQ(mEffect->GetGroovePhase(), 0.5f);
    mEffect->setParameter(kRenderLevel, 0.1f);
    EXPECT_EQ(mEffect->GetOverlapFactor(), 2);
}

TEST_F(LifeCycle, GrooveCountChangeOnASuspendedEffectResetsAndReportsAgain)
{
    Process(5000);
    mEffect->suspend();
    Process(5000); // processing again, phase moved on
    mEffect->suspend();
    mEffect->UpdateGrooves(0.5f);
    ASSERT_NE(mEffect->GetGroovePhase(), 0.5f);
    ForgetLatency();
    mEffect->setParameter(kNumGrooves, 0.5f);
    EXPECT_EQ(mEffect->GetNumGrooves(), 6);
    EXPECT_EQ(ReportedLatency(), 1024);
    EXPECT_EQ(mEffect->GetGroovePhase(), 0.5f);
    EXPECT_EQ(gIoChangedCount, 0);
}

TEST_F(LifeCycle, EmptyBlockChangesNothing)
{
    float* none[2] = {nullptr, nullptr};
    mEffect->processReplacing(none, none, 0);
    mEffect->setParameter(kRenderLevel, 0.6f); // still suspended: applied at once
    EXPECT_EQ(mEffect->GetOverlapFactor(), 8);
    EXPECT_EQ(ReportedLatency(), 1024);
}

TEST_F(LifeCycle, OddBlockSizesAreHarmless)
{
    // Host buffers longer than most announced sizes, so that the input
    // copies are used in pieces too.
    const Stereo in{brxtest::Noise(3000, 1), brxtest::Noise(3000, 2)};
    for (VstInt32 size : {0, -5, 1, 1 << 30, 512})
    {
        mEffect->setBlockSize(size);
        const Stereo out = Render(*mEffect, in, 700);
        double energy = 0.0;
        for (size_t i = 0; i < out.mLeft.size(); ++i)
        {
            for (float sample : {out.mLeft[i], out.mRight[i]})
            {
                ASSERT_TRUE(std::isfinite(sample)) << "size " << size << ", sample " << i;
                ASSERT_LE(std::fabs(sample), 1.0f) << "size " << size << ", sample " << i;
                energy += static_cast<double>(sample) * sample;
            }
        }
        EXPECT_GT(energy, 1.0) << "size " << size; // the grooves still sound
    }
}

// The grooves glide at the set speed at every standard rate; any other rate
// counts as 44100, so they glide that much faster or slower.
TEST(SampleRates, GroovesFollowTheSetSpeedAtStandardRates)
{
    const struct
    {
        float mRate;
        double mSpeedFactor;
    } cases[] = {
        {11025.0f, 1.0},  {32000.0f, 1.0},      {44100.0f, 1.0},  {64000.0f, 1.0},
        {96000.0f, 1.0},  {176400.0f, 1.0},     {192000.0f, 1.0}, {50000.0f, 50000.0 / 44100.0},
        {132300.0f, 3.0}, {0.0f, 0.0 /* any */}};
    for (const auto& c : cases)
    {
        auto effect = MakeEffect();
        effect->setParameter(kSpeed, 0.8f); // 1.2431581 Hz, a quarter of that per second in phase
        effect->setSampleRate(c.mRate);
        const size_t frames = c.mRate > 0 ? static_cast<size_t>(c.mRate) : 44100;
        Render(*effect, Silence(frames), 4096);
        if (c.mSpeedFactor == 0.0)
            continue; // only that it runs
        const double moved = effect->GetGroovePhase() - 0.5;
        const double expected = 1.2431581 / 4.0 * c.mSpeedFactor;
        EXPECT_NEAR(moved, expected, 0.01 * expected + 0.003) << "rate " << c.mRate;
    }
}

} // namespace
