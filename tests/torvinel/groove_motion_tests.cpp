// The groove motion: where the grooves sit, how they sound and how they move.
#include "GrooveLaws.h"
#include "MathConstants.h"
#include "ParameterLaws.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

using torvineltest::MakeEffect;

namespace
{

// A fresh effect (phase 0.5) with the given groove count and speed 0.5, the
// rate at which the grooves stand still.
std::unique_ptr<BaseDLL> StillEffect(float inNumGrooves)
{
    auto effect = MakeEffect();
    effect->setParameter(kNumGrooves, inNumGrooves);
    effect->setParameter(kSpeed, 0.5f);
    return effect;
}

// The laws are single-precision arithmetic in a fixed order, so the values
// they give are exact, not approximate: a change of order shows in the last bit.
TEST(GrooveMotion, GroovesAtRestSitEvenlyWithTheirRatiosAndGains)
{
    const struct
    {
        float mNumGrooves;
        int mCount;
        float mRatios[4];
        float mGains[4];
    } cases[] = {
        {0.25f, 4, {1.0f, 1.4142135f, 0.5f, 0.70710677f}, {1.0f, 0.5f, 0.0f, 0.5f}}, // the defaults
        {0.0f, 2, {1.0f, 0.5f}, {1.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        // Each case builds its own effect, so the phase starts from the fresh value and only the
        // groove count differs between cases.
        auto effect = StillEffect(c.mNumGrooves);
        ASSERT_EQ(effect->GetNumGrooves(), c.mCount);
        // One update step is taken before the ratios and gains are read; the next line then
        // requires that at speed 0.5 this step leaves the phase exactly where it began.
        effect->UpdateGrooves(0.0058049886f);
        EXPECT_EQ(effect->GetGroovePhase(), 0.5f);
        // Exact equality holds for every groove: with four grooves the second ratio must be
        // 1.4142135f to the last bit, not merely close to it.
        for (int i = 0; i < c.mCount; ++i)
        {
            EXPECT_EQ(effect->GetGrooveRatio(i), c.mRatios[i])
                << c.mCount << " grooves, groove " << i;
            EXPECT_EQ(effect->GetGrooveGain(i), c.mGains[i])
                << c.mCount << " grooves, groove " << i;
        }
    }
}

TEST(GrooveMotion, FirstUpdateAtDefaultSpeedMovesThePhaseOneStep)
{
    auto effect = MakeEffect();
    // One step of 256 frames at 44100 Hz at the default speed must carry the phase from 0.5 to
    // exactly 0.50043142.
    effect->UpdateGrooves(256.0f / 44100.0f);
    EXPECT_EQ(effect->GetGroovePhase(), 0.50043142f);
}

TEST(GrooveMotion, ZeroRangeOnlyFades)
{
    auto effect = MakeEffect();
    effect->setParameter(kRange, 0.0f);
    // Fifty steps of 0.1 s are checked one by one; ASSERT_EQ stops the test at the first step
    // where any ratio leaves 1.
    for (int step = 0; step < 50; ++step)
    {
        effect->UpdateGrooves(0.1f);
        for (int i = 0; i < effect->GetNumGrooves(); ++i)
            ASSERT_EQ(effect->GetGrooveRatio(i), 1.0f);
    }
}

TEST(GrooveMotion, PitchBiasBendsThePositionAxis)
{
    auto effect = StillEffect(0.0f);
    effect->setParameter(kPitchBias, 0.0f);
    // At bias 0 the position 0.5 maps to 0.125, and UnbiasPosition must take 0.125 back to within
    // 1e-6 of 0.5.
    EXPECT_EQ(effect->BiasPosition(0.5f), 0.125f);
    EXPECT_NEAR(effect->UnbiasPosition(0.125f), 0.5f, 1e-6f);
    effect->UpdateGrooves(0.0f);
    // 0.59460356 is 2 to the power -0.75, that is nine semitones below unity.
    EXPECT_EQ(effect->GetGrooveRatio(0), 0.59460356f); // 24 semitones, groove at 0.5
    effect->setParameter(kPitchBias, 1.0f);
    // Bias 1 maps 0.125 back up to 0.5, the inverse of the bias-0 mapping checked above.
    EXPECT_EQ(effect->BiasPosition(0.125f), 0.5f);
}

TEST(GrooveMotion, LoudestPitchAtTheEnds)
{
    auto effect = MakeEffect();
    effect->setParameter(kLoudestPitch, 0.0f);
    // With the loudest pitch at 0 the fade is 1 at position 0 and falls as position rises; at
    // loudest pitch 1 it is 0 there and rises instead.
    EXPECT_EQ(effect->FadeShape(0.0f), 0.5f);
    EXPECT_EQ(effect->GrooveFade(0.0f, 0.5f), 1.0f);
    EXPECT_GT(effect->GrooveFade(0.3f, 0.5f), effect->GrooveFade(0.6f, 0.5f));
    effect->setParameter(kLoudestPitch, 1.0f);
    EXPECT_EQ(effect->GrooveFade(0.0f, 0.5f), 0.0f);
    EXPECT_LT(effect->GrooveFade(0.3f, 0.5f), effect->GrooveFade(0.6f, 0.5f));
}

TEST(GrooveMotion, VolumeBiasBendsTheFade)
{
    const struct
    {
        float mBias;
        float mGain;
    } cases[] = {{0.5f, 0.5f}, {0.0f, 0.125f}, {1.0f, 0.79370052f}};
    for (const auto& c : cases)
        EXPECT_EQ(GrooveFadeAt(0.25f, c.mBias, 0.5f), c.mGain) << "bias " << c.mBias;
}

TEST(GrooveMotion, HelixTurnsHalfATurnPerGroove)
{
    auto effect = StillEffect(0.25f);
    // From -pi/2 at position 0 to 3.5 pi at position 1 is 4 pi: four half turns, one for each of
    // the four default grooves.
    EXPECT_NEAR(effect->HelixAngle(0.0f), -kPi / 2.0f, 1e-5f);
    EXPECT_NEAR(effect->HelixAngle(1.0f), 3.5f * kPi, 1e-5f);
}

TEST(GrooveMotion, AnyStepEndsWithThePhaseInRange)
{
    // The last two speeds lie far outside 0..1: one makes steps too large to
    // wrap by subtraction, the other an infinite rate.
    for (float speed : {1.0f, 0.0f, 3.0f, -3.0f, 100.0f})
    {
        auto effect = MakeEffect();
        effect->setParameter(kSpeed, speed);
        // The two steps go to the same effect in turn, so the 1000 s step starts from wherever the
        // first step left the phase.
        for (float dt : {0.0058f, 1000.0f})
        {
            effect->UpdateGrooves(dt);
            const float phase = effect->GetGroovePhase();
            EXPECT_GE(phase, 0.0f) << "speed " << speed << " dt " << dt;
            // The upper bound 4 is the same period that WrapGroovePhase is given in the test
            // below.
            EXPECT_LT(phase, 4.0f) << "speed " << speed << " dt " << dt;
        }
    }
}

TEST(GrooveMotion, WrapIsExactForOrdinarySteps)
{
    // 4.25 loses one period and -0.25 gains one, giving 3.75; 41.5 loses ten periods, giving 1.5;
    // NaN does not pass through but gives kResetGroovePhase.
    EXPECT_EQ(WrapGroovePhase(4.25f, 4), 0.25f);
    EXPECT_EQ(WrapGroovePhase(-0.25f, 4), 3.75f);
    EXPECT_EQ(WrapGroovePhase(41.5f, 4), 1.5f);
    EXPECT_EQ(WrapGroovePhase(std::nanf(""), 4), kResetGroovePhase);
}

TEST(GrooveMotion, SpeedLaw)
{
    const struct
    {
        float mValue;
        float mHz;
    } cases[] = {{0.0f, -20.0f},      {0.25f, -0.61306858f}, {0.3f, -0.29727584f}, {0.5f, 0.0f},
                 {0.7f, 0.29727584f}, {0.8f, 1.2431581f},    {0.9f, 5.0087800f},   {1.0f, 20.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(SpeedToHz(c.mValue), c.mHz) << "value " << c.mValue;
}

} // namespace
