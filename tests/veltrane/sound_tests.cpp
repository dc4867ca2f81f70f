// What the effect does to sound: delays, gains by pitch, timing of changes.
#include "BaseDLL.h"
#include "VeltraneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace
{

constexpr double kRate = 44100.0;

using PointList = std::vector<std::pair<float, float>>;

// A host-less effect on a blank program with points at (pitch in
// semitones, pan -1..+1), in index order.
std::unique_ptr<BaseDLL> Blank(const PointList& inPoints = {}, WaveShape inShape = kWaveShapeSaw,
                               float inRate = 44100.0f)
{
    auto effect = std::make_unique<BaseDLL>(nullptr);
    effect->setSampleRate(inRate);
    effect->setProgram(6);
    int c = 0;
    for (const auto& point : inPoints)
    {
        effect->setParameter(PointParamIndex(c, CPParams::kPitch), point.first / 120.0f);
        effect->setParameter(PointParamIndex(c, CPParams::kPan), (point.second + 1.0f) * 0.5f);
        ++c;
    }
    effect->setParameter(kParamNumCPs, PanProgram::NumCPsToValue(c));
    effect->setParameter(kParamInterpShape, WaveShape2UnitVal(inShape));
    effect->resume();
    return effect;
}

std::vector<float> Silence(size_t inLength)
{
    return std::vector<float>(inLength, 0.0f);
}

TEST(Sound, WithoutPointsBothChannelsPassAtHalfGain768Late)
{
    const size_t length = 8192;
    const std::vector<float> left = Sine(1000.0, kRate, length);
    const std::vector<float> right = Sine(3100.0, kRate, length, 0.3f);
    const Stereo out = RunEffect(*Blank(), left, right);
    // One block of silence, then at most the faint lead-in of the filters'
    // windowed tails before the first sample arrives.
    for (size_t i = 0; i < kLatency; ++i)
    {
        ASSERT_NEAR(out.mLeft[i], 0.0f, i < kBlockSize ? 0.0f : 2e-3f) << i;
        ASSERT_NEAR(out.mRight[i], 0.0f, i < kBlockSize ? 0.0f : 2e-3f) << i;
    }
    for (size_t i = 2048; i < length; ++i)
    {
        ASSERT_NEAR(out.mLeft[i], 0.5f * left[i - kLatency], 2e-3f) << i;
        ASSERT_NEAR(out.mRight[i], 0.5f * right[i - kLatency], 2e-3f) << i;
    }
}

TEST(Sound, ImpulsesLeaveEachChannel768LateAndAlone)
{
    for (int channel = 0; channel < 2; ++channel)
    {
        std::vector<float> pulse = Silence(4096);
        pulse[300] = 1.0f;
        const Stereo out = channel == 0 ? RunEffect(*Blank(), pulse, Silence(4096))
                                        : RunEffect(*Blank(), Silence(4096), pulse);
        const std::vector<float>& hit = channel == 0 ? out.mLeft : out.mRight;
        const std::vector<float>& other = channel == 0 ? out.mRight : out.mLeft;
        size_t peak = 0;
        for (size_t i = 0; i < hit.size(); ++i)
            if (std::fabs(hit[i]) > std::fabs(hit[peak]))
                peak = i;
        EXPECT_EQ(peak, 300u + kLatency) << channel;
        for (float x : other)
            ASSERT_EQ(x, 0.0f) << channel;
    }
}

TEST(Sound, OnePointPansEveryPitchHardLeftOrRight)
{
    const size_t length = 8192;
    const std::vector<float> noise = Noise(length, 7);
    for (float pan : {-1.0f, 1.0f})
    {
        const Stereo out = RunEffect(*Blank({{60, pan}}), noise, noise);
        const std::vector<float>& silent = pan < 0 ? out.mRight : out.mLeft;
        const std::vector<float>& loud = pan < 0 ? out.mLeft : out.mRight;
        EXPECT_LT(Rms(silent, 2048, length), 1e-6) << pan;
        EXPECT_GT(Rms(loud, 2048, length), 0.8 * Rms(noise, 2048, length)) << pan;
    }
}

TEST(Sound, ChannelsStayIndependent)
{
    const PointList points = {{30, -0.6f}, {70, 0.9f}, {90, 0.2f}};
    const size_t length = 6144;
    const std::vector<float> left = Noise(length, 1);
    const Stereo withNoise = RunEffect(*Blank(points, kWaveShapeSine), left, Noise(length, 2));
    const Stereo withSilence = RunEffect(*Blank(points, kWaveShapeSine), left, Silence(length));
    for (size_t i = 0; i < length; ++i)
        ASSERT_EQ(withNoise.mLeft[i], withSilence.mLeft[i]) << i;
}

TEST(Sound, NonFiniteInputsCountAsSilence)
{
    const size_t length = 4096;
    std::vector<float> clean = Noise(length, 3);
    std::vector<float> dirty = clean;
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (size_t k = 0; k < 3; ++k)
    {
        dirty[100 + 700 * k] = bad[k];
        clean[100 + 700 * k] = 0.0f;
    }
    const Stereo fromDirty = RunEffect(*Blank({{60, 0.3f}}), dirty, dirty, 333);
    const Stereo fromClean = RunEffect(*Blank({{60, 0.3f}}), clean, clean, 333);
    for (size_t i = 0; i < length; ++i)
    {
        ASSERT_EQ(fromDirty.mLeft[i], fromClean.mLeft[i]) << i;
        ASSERT_EQ(fromDirty.mRight[i], fromClean.mRight[i]) << i;
    }
}

// A burst of finite but absurdly large samples must not overflow the
// transforms; once its blocks have left the filter the output is what it
// would have been had the burst been silence.
TEST(Sound, HugeFiniteBurstsStayFiniteAndLeaveNoTrace)
{
    const size_t length = 8192;
    const size_t burst = 1100; // inside the block of samples 1024..1535
    for (float level : {1.0e30f, 1.0e38f, -std::numeric_limits<float>::max()})
    {
        SCOPED_TRACE(level);
        std::vector<float> clean = Noise(length, 4);
        std::vector<float> loud = clean;
        for (size_t i = burst; i < burst + 64; ++i)
        {
            loud[i] = level;
            clean[i] = 0.0f;
        }
        const Stereo fromLoud = RunEffect(*Blank({{60, 0.3f}}), loud, loud, 512);
        const Stereo fromClean = RunEffect(*Blank({{60, 0.3f}}), clean, clean, 512);
        for (size_t i = 0; i < length; ++i)
        {
            ASSERT_TRUE(std::isfinite(fromLoud.mLeft[i])) << i;
            ASSERT_TRUE(std::isfinite(fromLoud.mRight[i])) << i;
            // The burst's block is heard during the two blocks after it.
            if (i < 1536 || i >= 1536 + 1024)
            {
                ASSERT_EQ(fromLoud.mLeft[i], fromClean.mLeft[i]) << i;
                ASSERT_EQ(fromLoud.mRight[i], fromClean.mRight[i]) << i;
            }
        }
    }
}

TEST(Sound, SuspendAndResumeLeaveTheFiltersRunning)
{
    // A still program: a restart of its oscillators moves nothing, so the
    // output must run on exactly as if the host had never stopped.
    const size_t length = 512 * 8;
    const size_t pause = 512 * 3 + 100;
    const std::vector<float> left = Noise(length, 21);
    const std::vector<float> right = Noise(length, 22);
    BaseDLL straight(nullptr);
    const Stereo want = RunEffect(straight, left, right, 256);

    BaseDLL paused(nullptr);
    const std::vector<float> leftA(left.begin(), left.begin() + pause);
    const std::vector<float> rightA(right.begin(), right.begin() + pause);
    const std::vector<float> leftB(left.begin() + pause, left.end());
    const std::vector<float> rightB(right.begin() + pause, right.end());
    const Stereo first = RunEffect(paused, leftA, rightA, 256);
    paused.suspend();
    paused.resume();
    const Stereo second = RunEffect(paused, leftB, rightB, 256);
    for (size_t i = 0; i < length; ++i)
    {
        const Stereo& got = i < pause ? first : second;
        const size_t at = i < pause ? i : i - pause;
        ASSERT_EQ(got.mLeft[at], want.mLeft[i]) << i;
        ASSERT_EQ(got.mRight[at], want.mRight[i]) << i;
    }
}

// Bins exactly at, between and beyond the points of the curve.
TEST(PanCurve, FlatBeyondThePointsAndSharedPitchesInIndexOrder)
{
    auto effect = Blank({{60, -1.0f}, {60, 1.0f}});
    RunEffect(*effect, Silence(512), Silence(512));
    float pitch[kNumBins];
    FillPitchTable(44100.0f, pitch);
    for (int i = 1; i < kNumBins; ++i)
        ASSERT_EQ(effect->GetLeftGain(i), pitch[i] <= 60.0f ? 1.0f : 0.0f) << i;
    EXPECT_EQ(effect->GetLeftGain(0), 0.0f);

    // A point above the highest bin still bends the curve toward it
    effect->setParameter(PointParamIndex(1, CPParams::kPitch), 1.0f);
    RunEffect(*effect, Silence(512), Silence(512));
    // (at 100.7 semitones the line from 60 to 120 is at pan 0.36).
    EXPECT_NEAR(effect->GetLeftGain(kNumBins - 1), 0.32f, 0.01f);
}

// A point at a pitch pans that pitch, at every rate with room for it.
class PitchAtRate : public ::testing::TestWithParam<float>
{
};

TEST_P(PitchAtRate, ToneAtAPointsPitchTakesItsPan)
{
    const float rate = GetParam();
    // Left below 90 semitones, right from there up; high pitches keep many
    // bins to a semitone, so the filter's smoothing stays clear of the tones.
    const PointList points = {{80, -1.0f}, {100, 1.0f}};
    const size_t length = 16384;
    for (double pitch : {89.25, 90.75})
    {
        const std::vector<float> tone = Sine(PitchToHz(pitch), rate, length);
        auto effect = Blank(points, kWaveShapeSquare, rate);
        const Stereo out = RunEffect(*effect, tone, tone);
        const double left = Rms(out.mLeft, 4096, length);
        const double right = Rms(out.mRight, 4096, length);
        const double in = Rms(tone, 4096, length);
        const double& loud = pitch < 90 ? left : right;
        const double& quiet = pitch < 90 ? right : left;
        EXPECT_NEAR(loud, in, 0.05 * in) << rate << " Hz, pitch " << pitch;
        EXPECT_LT(quiet, 0.05 * in) << rate << " Hz, pitch " << pitch;
    }
}

INSTANTIATE_TEST_SUITE_P(SupportedRates, PitchAtRate,
                         ::testing::Values(32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f,
                                           176400.0f, 192000.0f));

TEST(SampleRate, BinPitchesAt44100)
{
    float pitch[kNumBins];
    FillPitchTable(44100.0f, pitch);
    EXPECT_NEAR(pitch[0], -72.376f, 0.001f);
    EXPECT_NEAR(pitch[1], -7.234f, 0.001f);
    EXPECT_NEAR(pitch[2], 4.766f, 0.001f);
    EXPECT_NEAR(pitch[511], 100.732f, 0.001f);
    EXPECT_NEAR(FreqToPitch(65.406395f), 0.0f, 1e-6f);
    EXPECT_EQ(FreqToPitch(0.0f), FreqToPitch(1.0f));
}

// Changes are heard from the next block on; still programs build once.
TEST(Timing, AChangeIsHeardFromTheNextBlock)
{
    // Each case starts with the tone panned hard left; its one change sends
    // the tone (at least partly) right, with no point moving by itself.
    const struct
    {
        const char* mWhat;
        PointList mPoints;
        WaveShape mShape;
        VstInt32 mIndex;
        float mValue;
    } changes[] = {
        {"moved point", {{60, -1.0f}}, kWaveShapeSaw, PointParamIndex(0, CPParams::kPan), 1.0f},
        {"new shape",
         {{30, -1.0f}, {70, 1.0f}},
         kWaveShapeSquare,
         1,
         WaveShape2UnitVal(kWaveShapeSaw)},
        {"fewer points", {{30, 1.0f}, {40, -1.0f}}, kWaveShapeSaw, 0, PanProgram::NumCPsToValue(1)},
    };
    const size_t change = 4096; // a block boundary
    const std::vector<float> tone = Sine(PitchToHz(45.0), kRate, change);
    const double in = Rms(tone, 0, change);
    for (const auto& c : changes)
    {
        auto effect = Blank(c.mPoints, c.mShape);
        const Stereo before = RunEffect(*effect, tone, tone);
        EXPECT_LT(Rms(before.mRight, change - 1024, change), 0.02 * in) << c.mWhat;
        effect->setParameter(c.mIndex, c.mValue);
        const Stereo after = RunEffect(*effect, tone, tone);
        // The first block after the change is filtered with the new curve:
        // what comes out before it (one block of delay) is as before, and
        // from the first output made of it alone (1024 on) the new curve is
        // heard in full, as loud as it will stay.
        EXPECT_LT(Rms(after.mRight, 0, 512), 0.02 * in) << c.mWhat;
        const double steady = Rms(after.mRight, 2048, change);
        EXPECT_GT(steady, 0.3 * in) << c.mWhat;
        EXPECT_NEAR(Rms(after.mRight, 1024, 1536), steady, 0.05 * in) << c.mWhat;
    }
}

TEST(Timing, StillProgramsBuildTheirCurvesOnce)
{
    BaseDLL effect(nullptr);
    const std::vector<float> noise = Noise(512 * 20, 5);
    RunEffect(effect, noise, noise, 256);
    EXPECT_EQ(effect.GetBuildCount(), 1);
    effect.setParameter(PointParamIndex(0, CPParams::kPan), 0.3f);
    RunEffect(effect, noise, noise, 256);
    EXPECT_EQ(effect.GetBuildCount(), 2);
    // A new rate gives the bins new pitches: one more build, then still.
    effect.setSampleRate(96000.0f);
    RunEffect(effect, noise, noise, 256);
    EXPECT_EQ(effect.GetBuildCount(), 3);

    // A moving program builds at every block end.
    effect.setProgram(1);
    RunEffect(effect, noise, noise, 256);
    EXPECT_EQ(effect.GetBuildCount(), 3 + 20);
}

TEST(Timing, OutputDoesNotDependOnHowTheHostCutsItsBuffers)
{
    const size_t length = 512 * 24 + 77;
    const std::vector<float> left = Noise(length, 11);
    const std::vector<float> right = Noise(length, 12);
    BaseDLL reference(nullptr);
    reference.setProgram(5); // "Crazy": points moving every block
    const Stereo want = RunEffect(reference, left, right, 512);
    const std::vector<std::vector<int>> cuts = {{1}, {7}, {511}, {64, 448}, {100, 3, 512, 250}};
    for (const auto& cut : cuts)
    {
        BaseDLL effect(nullptr);
        effect.setProgram(5);
        const Stereo got = RunEffect(effect, left, right, 0, cut);
        for (size_t i = 0; i < length; ++i)
        {
            ASSERT_EQ(got.mLeft[i], want.mLeft[i]) << "cut " << cut[0] << " at " << i;
            ASSERT_EQ(got.mRight[i], want.mRight[i]) << "cut " << cut[0] << " at " << i;
        }
    }
}

} // namespace
