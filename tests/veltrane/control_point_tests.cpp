// The control points' oscillators and the join between two points.
#include "BaseDLL.h"
#include "ControlPoint.h"
#include "InterpolateByShape.h"
#include "MathConstants.h"
#include "VeltraneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

TEST(LfoWave, ShapesAtKeyPhases)
{
    // Sine is 0 at phase 0 and 1 at a quarter turn. Saw reaches 1 at a quarter turn, 0 at half, -1
    // at three quarters and 0 again at a full turn.
    EXPECT_EQ(ControlPoint::LfoWave(kWaveShapeSine, 0.0f), 0.0f);
    EXPECT_NEAR(ControlPoint::LfoWave(kWaveShapeSine, kPi / 2), 1.0f, 1e-6f);
    EXPECT_NEAR(ControlPoint::LfoWave(kWaveShapeSaw, kPi / 2), 1.0f, 1e-6f);
    EXPECT_NEAR(ControlPoint::LfoWave(kWaveShapeSaw, kPi), 0.0f, 1e-6f);
    EXPECT_NEAR(ControlPoint::LfoWave(kWaveShapeSaw, 1.5f * kPi), -1.0f, 1e-6f);
    EXPECT_NEAR(ControlPoint::LfoWave(kWaveShapeSaw, kTwoPi), 0.0f, 1e-6f);
    // Square switches to -1 exactly at pi; the float just below pi still gives 1. NaN falls on the
    // -1 side, and a shape value outside the enum gives 0.
    EXPECT_EQ(ControlPoint::LfoWave(kWaveShapeSquare, kPi), -1.0f);
    EXPECT_EQ(ControlPoint::LfoWave(kWaveShapeSquare, std::nextafter(kPi, 0.0f)), 1.0f);
    EXPECT_EQ(ControlPoint::LfoWave(kWaveShapeSquare, NAN), -1.0f);
    EXPECT_EQ(ControlPoint::LfoWave(static_cast<WaveShape>(5), 1.0f), 0.0f);
}

TEST(InterpolateByShape, EndsMiddleAndCoincidentPoints)
{
    for (WaveShape shape : {kWaveShapeSine, kWaveShapeSaw, kWaveShapeSquare})
    {
        // Every shape returns y0 at x0 and y1 at x1. When both points share an x, the first
        // point's y comes back exactly (0.25, not -1).
        EXPECT_NEAR(InterpolateByShape(shape, 10, -0.4f, 20, 0.6f, 10), -0.4f, 1e-6f) << shape;
        EXPECT_NEAR(InterpolateByShape(shape, 10, -0.4f, 20, 0.6f, 20), 0.6f, 1e-6f) << shape;
        EXPECT_EQ(InterpolateByShape(shape, 30, 0.25f, 30, -1.0f, 30), 0.25f) << shape;
    }
    // At the midpoint 15, sine and saw both give 0.1, the mean of -0.4 and 0.6. Square jumps to y1
    // at the midpoint, so 14.9 still gives y0.
    EXPECT_NEAR(InterpolateByShape(kWaveShapeSine, 10, -0.4f, 20, 0.6f, 15), 0.1f, 1e-6f);
    EXPECT_NEAR(InterpolateByShape(kWaveShapeSaw, 10, -0.4f, 20, 0.6f, 15), 0.1f, 1e-6f);
    EXPECT_EQ(InterpolateByShape(kWaveShapeSquare, 10, -0.4f, 20, 0.6f, 15), 0.6f);
    EXPECT_EQ(InterpolateByShape(kWaveShapeSquare, 10, -0.4f, 20, 0.6f, 14.9f), -0.4f);
    // The sine join eases out of the first point: a quarter of the way it
    // has covered less than the straight line.
    EXPECT_LT(InterpolateByShape(kWaveShapeSine, 0, 0, 1, 1, 0.25f), 0.25f);
}

TEST(InterpolateByShape, RunsGiveTheSameValuesAsSinglePositions)
{
    // The spans cover a plain one, a long falling one, one only 0.00005 wide, and coincident
    // points.
    const struct
    {
        float mX0, mY0, mX1, mY1;
    } spans[] = {{10, -0.4f, 20, 0.6f},
                 {0, 1, 120, -1},
                 {50, 0.3f, 50.00005f, -0.7f},
                 {33.3f, 0.9f, 33.3f, -0.2f}};
    for (WaveShape shape : {kWaveShapeSine, kWaveShapeSaw, kWaveShapeSquare})
        for (const auto& s : spans)
        {
            float x[64];
            float y[64];
            // The 64 positions run evenly from x0 to x1, both ends included (i / 63).
            for (int i = 0; i < 64; ++i)
                x[i] = s.mX0 + (s.mX1 - s.mX0) * static_cast<float>(i) / 63.0f;
            // The run version must match single calls bit for bit (ASSERT_EQ, not NEAR), so the
            // two may not differ even in rounding.
            InterpolateRunByShape(shape, s.mX0, s.mY0, s.mX1, s.mY1, x, y, 64);
            for (int i = 0; i < 64; ++i)
                ASSERT_EQ(y[i], InterpolateByShape(shape, s.mX0, s.mY0, s.mX1, s.mY1, x[i]))
                    << shape << " " << s.mX0 << " at " << i;
        }
}

// A point of a blank program of a host-less effect, driven directly.
class ControlPointTest : public ::testing::Test
{
protected:
    void SetUp() override { mEffect.setProgram(6); }
    CPParams& Block() { return mEffect.GetCPParams(0); }
    ControlPoint Point() { return ControlPoint(0, &mEffect); }

    BaseDLL mEffect{nullptr};
};

TEST_F(ControlPointTest, WithoutDepthThePointStaysHome)
{
    // The host's 0..1 values map onto the plot. Pitch 0.25 becomes 30 of 0..120, and pan 0.75
    // becomes 0.5 of -1..1 (0.75 × 2 − 1).
    Block().SetParam(CPParams::kPitch, false, 0.25f);
    Block().SetParam(CPParams::kPan, false, 0.75f);
    Block().SetParam(CPParams::kPanLfoPhase, false, 0.3f);
    ControlPoint point = Point();
    EXPECT_EQ(point.mPitch, 30.0f);
    EXPECT_EQ(point.mPan, 0.5f);
    // With no depth, time alone moves nothing and Advance returns false. A changed block value is
    // taken up on the next Advance, even with zero time, and Advance returns true.
    EXPECT_FALSE(point.Advance(0.37f));
    EXPECT_EQ(point.mPitch, 30.0f);
    Block().SetParam(CPParams::kPan, false, 0.0f);
    EXPECT_TRUE(point.Advance(0.0f));
    EXPECT_EQ(point.mPan, -1.0f);
}

TEST_F(ControlPointTest, RestartPutsSquareOscillatorsAtTheTopLimited)
{
    // Each oscillator starts at the top of its swing, and the result is clamped to the plot. Pitch
    // 110 plus a full swing stops at 120; pan 0.8 (0.9 × 2 − 1) plus its swing stops at 1.
    Block().SetParam(CPParams::kPitch, false, 110.0f / 120.0f);
    Block().SetParam(CPParams::kPitchLfoAmp, false, 1.0f);
    Block().SetParam(CPParams::kPitchLfoShape, false, 1.0f);
    Block().SetParam(CPParams::kPan, false, 0.9f);
    Block().SetParam(CPParams::kPanLfoAmp, false, 0.5f);
    Block().SetParam(CPParams::kPanLfoShape, false, 1.0f);
    ControlPoint point = Point();
    EXPECT_EQ(point.mPitch, 120.0f);
    EXPECT_EQ(point.mPan, 1.0f);
}

TEST_F(ControlPointTest, SineSwingIsLimitedToThePlot)
{
    // 400 steps of 0.005 s is two seconds of sine swing around 110 at full depth. The top is
    // clamped to 120, the bottom comes out at about 62, and the phase must stay within 0..2π
    // throughout.
    Block().SetParam(CPParams::kPitch, false, 110.0f / 120.0f);
    Block().SetParam(CPParams::kPitchLfoAmp, false, 1.0f);
    ControlPoint point = Point();
    float highest = 0.0f;
    float lowest = 120.0f;
    for (int i = 0; i < 400; ++i)
    {
        point.Advance(0.005f);
        highest = std::max(highest, point.mPitch.Load());
        lowest = std::min(lowest, point.mPitch.Load());
        ASSERT_GE(point.mPitchPhase, 0.0f);
        ASSERT_LE(point.mPitchPhase, kTwoPi);
    }
    EXPECT_EQ(highest, 120.0f);
    EXPECT_NEAR(lowest, 62.0f, 0.01f);
}

TEST_F(ControlPointTest, PhasesAdvanceByRateAndWrapBelowATurn)
{
    Block().SetParam(CPParams::kPitchLfoPhase, false, 1.0f);
    Block().SetParam(CPParams::kPanLfoFreq, false, 1.0f);
    ControlPoint point = Point();
    // A start phase of a full turn is kept as it is: only more is wrapped.
    EXPECT_EQ(point.mPitchPhase, kTwoPi);
    EXPECT_EQ(point.mPanPhase, 0.0f);
    // One step is 512 / 44100 ≈ 0.01161 s. The pan phase of 1.459 equals 2π × 20 × 0.01161, so a
    // pan rate of 1.0 turns twenty times a second. The pitch phase wraps from 2π to 2π × 0.01161,
    // one turn a second.
    point.Advance(512.0f / 44100.0f);
    EXPECT_NEAR(point.mPanPhase, 1.459f, 0.001f);
    EXPECT_NEAR(point.mPitchPhase, kTwoPi / 44100.0f * 512.0f, 1e-4f);
    // A step of over three hours must still leave the phase inside one turn.
    point.Advance(12345.678f);
    EXPECT_GE(point.mPanPhase, 0.0f);
    EXPECT_LE(point.mPanPhase, kTwoPi);
}

TEST_F(ControlPointTest, AbsurdRatesNeitherHangNorPoisonThePosition)
{
    // Far outside the host's 0..1: rates of infinity and of huge magnitude,
    // a depth of infinity. The point must stay a number inside the plot.
    for (float value : {1.0e30f, -1.0e30f, 1.0e6f, -3.0f})
    {
        Block().SetParam(CPParams::kPitchLfoFreq, false, value);
        Block().SetParam(CPParams::kPanLfoFreq, false, value);
        Block().SetParam(CPParams::kPitchLfoAmp, false, value);
        Block().SetParam(CPParams::kPanLfoAmp, false, value);
        ControlPoint point = Point();
        // The steps include zero and a billion seconds, so each extreme rate meets both no time
        // and far too much.
        for (float dt : {0.0f, 0.0116f, 1.0e9f})
        {
            point.Advance(dt);
            EXPECT_TRUE(point.mPitch >= 0.0f && point.mPitch <= 120.0f) << value << " " << dt;
            EXPECT_TRUE(point.mPan >= -1.0f && point.mPan <= 1.0f) << value << " " << dt;
            EXPECT_TRUE(point.mPitchPhase >= 0.0f && point.mPitchPhase <= kTwoPi);
        }
    }
}

} // namespace
