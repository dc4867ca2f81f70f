// The effect's parameters, programs, restarts and point editing, driven
// through its own operations without a host.
#include "BaseDLL.h"
#include "ControlPoint.h"
#include "MathConstants.h"
#include "VeltraneTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Each test gets a fresh BaseDLL built with a null argument, so every test starts on program 0;
// the helpers copy the effect's texts into 64-character buffers.
class EffectTest : public ::testing::Test
{
protected:
    std::string Display(VstInt32 inIndex)
    {
        // The buffer starts zeroed, so a call that writes nothing gives back an empty string.
        char text[64] = {};
        mEffect.getParameterDisplay(inIndex, text);
        return text;
    }
    std::string ProgramName()
    {
        char text[64] = {};
        mEffect.getProgramName(text);
        return text;
    }
    // The restart tests compare this pan oscillator phase before and after processing.
    float PhaseOf(int inPoint) { return mEffect.GetControlPoint(inPoint).mPanPhase; }

    BaseDLL mEffect{nullptr};
};

TEST_F(EffectTest, FreshEffectHoldsStaticShelf)
{
    // Program 0's count value of 0.5 shows as two points and its shape value of 0.5 as saw.
    EXPECT_EQ(mEffect.getProgram(), 0);
    EXPECT_EQ(ProgramName(), "Static Shelf");
    EXPECT_EQ(mEffect.getParameter(kParamNumCPs), 0.5f);
    EXPECT_EQ(Display(kParamNumCPs), "2");
    EXPECT_EQ(mEffect.GetNumCPs(), 2);
    EXPECT_EQ(mEffect.getParameter(kParamInterpShape), 0.5f);
    EXPECT_EQ(Display(kParamInterpShape), "saw");
    EXPECT_EQ(mEffect.GetShape(), kWaveShapeSaw);
    EXPECT_FLOAT_EQ(mEffect.getParameter(PointParamIndex(0, CPParams::kPitch)), 0.9f);
    // Points in order of pitch: point 1 (12 semitones) below point 0 (108).
    EXPECT_EQ(mEffect.GetOrder(0), 1);
    EXPECT_EQ(mEffect.GetOrder(1), 0);
}

TEST_F(EffectTest, CountAndShapeFollowTheirValues)
{
    const struct
    {
        VstInt32 mIndex;
        float mValue;
        const char* mDisplay;
        int mNumCPs;
    } cases[] = {{0, 1.0f, "5", 5},   {0, 0.99f, "4", 4},      {0, 1.1f, "5", 5},
                 {0, 0.0f, "0", 0},   {0, 1.7f, "5", 5},       {0, -0.3f, "0", 0},
                 {0, 0.2f, "1", 1},   {1, 1.0f, "square", -1}, {1, 0.0f, "sine", -1},
                 {1, 0.4f, "saw", -1}};
    for (const auto& c : cases)
    {
        mEffect.setParameter(c.mIndex, c.mValue);
        // The stored value is the one given, even outside 0..1; only the derived count is held to
        // 0..5, so 1.7 shows "5" and -0.3 shows "0".
        EXPECT_EQ(mEffect.getParameter(c.mIndex), c.mValue);
        EXPECT_EQ(Display(c.mIndex), c.mDisplay) << c.mValue;
        if (c.mNumCPs >= 0)
        {
            EXPECT_EQ(mEffect.GetNumCPs(), c.mNumCPs) << c.mValue;
        }
    }
    // The last case set the shape to 0.4, which shows saw like 0.5 does.
    EXPECT_EQ(mEffect.GetShape(), kWaveShapeSaw);
}

TEST_F(EffectTest, NamesLabelsAndDisplaysOfTheMap)
{
    char text[64];
    const struct
    {
        VstInt32 mIndex;
        const char* mName;
        const char* mLabel;
    } cases[] = {{kParamNumCPs, "Num CPs", "Num CPs"},
                 {kParamInterpShape, "Interp Shape", ""},
                 {PointParamIndex(0, CPParams::kPan), "CP Pan", ""},
                 {PointParamIndex(0, CPParams::kPitch), "CP Pitch", ""},
                 {PointParamIndex(0, CPParams::kPanLfoFreq), "CP Pan LFO Freq", "Hz"},
                 {PointParamIndex(0, CPParams::kPanLfoPhase), "CP Pan LFO Phase", "deg."},
                 {PointParamIndex(1, CPParams::kPitch), "CP Pitch", ""},
                 {PointParamIndex(4, CPParams::kPitchLfoShape), "CP Pitch LFO Shape", ""}};
    for (const auto& c : cases)
    {
        mEffect.getParameterName(c.mIndex, text);
        EXPECT_STREQ(text, c.mName) << c.mIndex;
        mEffect.getParameterLabel(c.mIndex, text);
        EXPECT_STREQ(text, c.mLabel) << c.mIndex;
    }
    for (VstInt32 outside : {-1, kNumParameters, 1000})
    {
        // The "x" proves that out-of-range calls write an empty string rather than leaving the
        // buffer alone.
        std::strcpy(text, "x");
        mEffect.getParameterName(outside, text);
        EXPECT_STREQ(text, "");
        mEffect.getParameterDisplay(outside, text);
        EXPECT_STREQ(text, "");
        EXPECT_EQ(mEffect.getParameter(outside), 0.0f);
        // Setting an index outside the map must change nothing and must not fail.
        mEffect.setParameter(outside, 0.3f);
    }
    EXPECT_EQ(Display(PointParamIndex(2, CPParams::kPitch)), "c5");
    mEffect.setParameter(PointParamIndex(0, CPParams::kPitch), 1.0f);
    EXPECT_EQ(Display(PointParamIndex(0, CPParams::kPitch)), "c10");
}

TEST_F(EffectTest, AnyStartPhaseRestartsEveryOscillator)
{
    // After 4096 silent samples, point 0's phase has moved away from its start.
    mEffect.setProgram(3); // "Phase Cycle": five moving pan oscillators
    const float start[5] = {PhaseOf(0), PhaseOf(1), PhaseOf(2), PhaseOf(3), PhaseOf(4)};
    std::vector<float> silence(4096, 0.0f);
    RunEffect(mEffect, silence, silence);
    EXPECT_NE(PhaseOf(0), start[0]);
    // The same start phase again still restarts all five.
    mEffect.setParameter(PointParamIndex(2, CPParams::kPanLfoPhase),
                         mEffect.getParameter(PointParamIndex(2, CPParams::kPanLfoPhase)));
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(PhaseOf(c), start[c]) << c;
}

TEST_F(EffectTest, SuspendAndResumeRestartTheOscillators)
{
    mEffect.setProgram(1);
    const float start = PhaseOf(1);
    std::vector<float> silence(2048, 0.0f);
    RunEffect(mEffect, silence, silence);
    EXPECT_NE(PhaseOf(1), start);
    // Suspending resets the phase. Processing while suspended and then resuming still leaves it at
    // the start.
    mEffect.suspend();
    EXPECT_EQ(PhaseOf(1), start);
    RunEffect(mEffect, silence, silence);
    mEffect.resume();
    EXPECT_EQ(PhaseOf(1), start);
}

TEST_F(EffectTest, ProgramSwitchAppliesEveryValue)
{
    mEffect.setProgram(3);
    EXPECT_EQ(mEffect.getProgram(), 3);
    EXPECT_EQ(ProgramName(), "Phase Cycle");
    // Five points are stored as 1, inside the host's range.
    EXPECT_EQ(mEffect.getParameter(kParamNumCPs), 1.0f);
    EXPECT_EQ(Display(kParamNumCPs), "5");
    EXPECT_EQ(mEffect.GetNumCPs(), 5);
    EXPECT_EQ(mEffect.GetShape(), kWaveShapeSine);
    // Each point starts at its start phase: 0, 72, 144, 216, 288 degrees.
    for (int c = 0; c < 5; ++c)
        EXPECT_NEAR(PhaseOf(c), kTwoPi * 0.2f * c, 1e-5f) << c;
    // Points sorted by pitch: 4 (20) lowest, 0 (100) highest.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(mEffect.GetOrder(k), 4 - k);

    // A change lands in the current program only.
    mEffect.setParameter(PointParamIndex(0, CPParams::kPan), 0.1f);
    // The pan change went into program 3's stored values. Program 0's own point-0 pan is also 0.1,
    // so switching away and back shows 0.1 both times.
    mEffect.setProgram(0);
    EXPECT_FLOAT_EQ(mEffect.getParameter(PointParamIndex(0, CPParams::kPan)),
                    0.1f); // Static Shelf's own
    mEffect.setProgram(3);
    EXPECT_FLOAT_EQ(mEffect.getParameter(PointParamIndex(0, CPParams::kPan)), 0.1f);
    EXPECT_FLOAT_EQ(mEffect.GetProgram(0).mCPParams[0].mPanValue, 0.1f);

    // Out-of-range program numbers are ignored, and the current program and its name stay.
    for (VstInt32 outside : {-1, 16, 100})
    {
        mEffect.setProgram(outside);
        EXPECT_EQ(mEffect.getProgram(), 3);
        EXPECT_EQ(ProgramName(), "Phase Cycle");
    }
}

TEST_F(EffectTest, ProgramNamesAreCutTo23Characters)
{
    char name[] = "A thirty character long name!!";
    // The cut name is stored in the current program only. Switching to program 1 and back shows
    // the cut name again.
    mEffect.setProgramName(name);
    EXPECT_EQ(ProgramName(), "A thirty character long");
    mEffect.setProgram(1);
    EXPECT_EQ(ProgramName(), "Converger");
    mEffect.setProgram(0);
    EXPECT_EQ(ProgramName(), "A thirty character long");
}

// A program name called with no text (a caller's mistake the plug-in
// interface already filters) keeps the stored name, as in Torvinel.
TEST_F(EffectTest, ANullProgramNameKeepsTheStoredName)
{
    // A null name writes nothing and keeps program 0's name.
    mEffect.setProgramName(nullptr);
    EXPECT_EQ(ProgramName(), "Static Shelf");
}

TEST_F(EffectTest, IdentityTexts)
{
    char text[64];
    EXPECT_TRUE(mEffect.getEffectName(text));
    EXPECT_STREQ(text, "Veltrane v1.5");
    EXPECT_TRUE(mEffect.getProductString(text));
    EXPECT_STREQ(text, "Veltrane v1.5");
    EXPECT_TRUE(mEffect.getVendorString(text));
    EXPECT_STREQ(text, "BrellixSoundSoftware");
}

// Adding and removing points from the graph.
class PointEditingTest : public EffectTest
{
protected:
    void SetUp() override
    {
        // Program 6 starts with no active points. The pitch values 0.1 to 0.5 mark each block, so
        // the tests can tell which block moved where.
        mEffect.setProgram(6); // blank
        for (int c = 0; c < 5; ++c)
            mEffect.setParameter(PointParamIndex(c, CPParams::kPitch),
                                 0.1f * (c + 1)); // pitch marks each block
    }
    float PitchValue(int inPoint)
    {
        return mEffect.getParameter(PointParamIndex(inPoint, CPParams::kPitch));
    }
};

TEST_F(PointEditingTest, AddingActivatesTheNextBlockUpToFive)
{
    mEffect.AddControlPoint();
    // Counts are stored as 0.1 for none, 0.3 for one, 0.5 for two and 1.0 for five, as these tests
    // show.
    EXPECT_FLOAT_EQ(mEffect.getParameter(kParamNumCPs), 0.3f);
    EXPECT_EQ(mEffect.GetNumCPs(), 1);
    // The pitch value 0.1 becomes 12 semitones, just as 0.3 becomes 36 below.
    EXPECT_EQ(mEffect.GetControlPoint(0).mPitch, 12.0f);
    for (int i = 0; i < 3; ++i)
        mEffect.AddControlPoint();
    mEffect.AddControlPoint();
    EXPECT_EQ(mEffect.getParameter(kParamNumCPs), 1.0f);
    EXPECT_EQ(mEffect.GetNumCPs(), 5);
    // At five points, a sixth add leaves the count at 1.0.
    mEffect.AddControlPoint();
    EXPECT_EQ(mEffect.getParameter(kParamNumCPs), 1.0f);
}

TEST_F(PointEditingTest, RemovingMovesLaterPointsDown)
{
    mEffect.setParameter(kParamNumCPs, PanProgram::NumCPsToValue(3));
    mEffect.setParameter(PointParamIndex(1, CPParams::kPanLfoAmp), 0.5f); // point 1 pans with depth
    // Deleting point 0 copies blocks 1 and 2 down one slot. Block 2 keeps its values and drops out
    // of the active count.
    mEffect.DeleteControlPoint(0);
    EXPECT_FLOAT_EQ(mEffect.getParameter(kParamNumCPs), 0.5f);
    EXPECT_EQ(mEffect.GetNumCPs(), 2);
    EXPECT_FLOAT_EQ(PitchValue(0), 0.2f);
    // Point 1's pan depth moved with it to slot 0.
    EXPECT_FLOAT_EQ(mEffect.getParameter(PointParamIndex(0, CPParams::kPanLfoAmp)), 0.5f);
    EXPECT_FLOAT_EQ(PitchValue(1), 0.3f);
    EXPECT_FLOAT_EQ(PitchValue(2), 0.3f); // the last block keeps what moved down
    EXPECT_FLOAT_EQ(mEffect.GetControlPoint(1).mPitch, 36.0f);
    // Adding again brings back the point that was last.
    mEffect.AddControlPoint();
    EXPECT_FLOAT_EQ(PitchValue(2), 0.3f);
    EXPECT_EQ(mEffect.GetNumCPs(), 3);
}

TEST_F(PointEditingTest, RemovingTheLastOrOnlyPointOnlyLowersTheCount)
{
    mEffect.setParameter(kParamNumCPs, PanProgram::NumCPsToValue(2));
    // Deleting the last active point copies nothing down; only the count drops, from 0.5 to 0.3.
    mEffect.DeleteControlPoint(1);
    EXPECT_FLOAT_EQ(mEffect.getParameter(kParamNumCPs), 0.3f);
    EXPECT_FLOAT_EQ(PitchValue(0), 0.1f);
    EXPECT_FLOAT_EQ(PitchValue(1), 0.2f);
    // Deleting the only point leaves the count at 0.1, which means no points.
    mEffect.DeleteControlPoint(0);
    EXPECT_FLOAT_EQ(mEffect.getParameter(kParamNumCPs), 0.1f);
    EXPECT_EQ(mEffect.GetNumCPs(), 0);
}

TEST_F(PointEditingTest, RemovingAnInactivePointChangesNothing)
{
    mEffect.setParameter(kParamNumCPs, PanProgram::NumCPsToValue(2));
    // Negative indices, indices at or past the count (2 and 4 with two points) and far-off ones
    // (99) are all ignored.
    for (int stale : {-1, 2, 4, 99})
        mEffect.DeleteControlPoint(stale);
    EXPECT_EQ(mEffect.GetNumCPs(), 2);
    EXPECT_FLOAT_EQ(PitchValue(0), 0.1f);
}

} // namespace
