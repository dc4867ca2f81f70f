// The sixteen programs: six factory presets and ten blank ones.
#include "BaseDLL.h"
#include "ControlPoint.h"
#include "PanProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Fields follow the preset table's columns, not the parameter order; the two Hz fields are in
// hertz, the rest are unit-range values. Pitch LFO phase has no column because every program keeps
// it at 0.
struct PointValues
{
    float mPitch, mPan;
    float mPanDepth, mPanHz, mPanPhase;
    WaveShape mPanShape;
    float mPitchDepth, mPitchHz;
    WaveShape mPitchShape;
};

// Only the first mNumListed entries of mPoints are filled; later points must hold the defaults.
// mNumCPsValue is the stored parameter value, e.g. 0.5 for two points and 0.9 for four.
struct Preset
{
    const char* mName;
    float mNumCPsValue;
    WaveShape mShape;
    int mNumListed;
    PointValues mPoints[5];
};

// Short aliases keep each point row of the table on one line.
constexpr WaveShape kSi = kWaveShapeSine;
constexpr WaveShape kSa = kWaveShapeSaw;
constexpr WaveShape kSq = kWaveShapeSquare;

// The factory table, as musicians were given it.
const Preset kPresets[kNumPresets] = {
    {"Static Shelf",
     0.5f,
     kSa,
     2,
     {{0.9f, 0.1f, 0, 1, 0, kSi, 0, 1, kSi}, {0.1f, 0.9f, 0, 1, 0, kSi, 0, 1, kSi}}},
    {"Converger",
     0.9f,
     kSi,
     4,
     {{0.8f, 0.0f, 1, 0.5f, 0, kSi, 0, 1, kSi},
      {0.6f, 1.0f, 1, 0.5f, 0.5f, kSi, 0, 1, kSi},
      {0.4f, 0.0f, 1, 0.5f, 0, kSi, 0, 1, kSi},
      {0.2f, 1.0f, 1, 0.5f, 0.5f, kSi, 0, 1, kSi}}},
    {"Sweep",
     0.9f,
     kSq,
     4,
     {{0.65f, 0.6f, 0, 1, 0, kSi, 0.6f, 0.1f, kSa},
      {0.55f, 0.0f, 0, 1, 0, kSi, 0.6f, 0.1f, kSa},
      {0.45f, 1.0f, 0, 1, 0, kSi, 0.6f, 0.1f, kSa},
      {0.35f, 0.4f, 0, 1, 0, kSi, 0.6f, 0.1f, kSa}}},
    {"Phase Cycle",
     1.0f,
     kSi,
     5,
     {{5.0f / 6, 0.5f, 1, 1, 0.0f, kSi, 0, 1, kSi},
      {4.0f / 6, 0.5f, 1, 1, 0.2f, kSi, 0, 1, kSi},
      {3.0f / 6, 0.5f, 1, 1, 0.4f, kSi, 0, 1, kSi},
      {2.0f / 6, 0.5f, 1, 1, 0.6f, kSi, 0, 1, kSi},
      {1.0f / 6, 0.5f, 1, 1, 0.8f, kSi, 0, 1, kSi}}},
    {"LFO Order Swap",
     0.5f,
     kSi,
     2,
     {{1.0f, 0.5f, 1, 2.5f, 0, kSi, 1, 1, kSi}, {0.75f, 0.5f, 0, 1, 0, kSi, 0, 1, kSi}}},
    {"Crazy",
     0.7f,
     kSi,
     3,
     {{0.0f, 0.5f, 1, 1, 0, kSi, 0, 1, kSi},
      {0.5f, 0.5f, 1, 1, 0.5f, kSi, 1, 0.1f, kSa},
      {1.0f, 0.5f, 1, 12, 0, kSq, 0, 1, kSi}}},
};

// Unit-range values must match to float precision; frequencies are compared within 1e-5. The trace
// names the program and point when an expectation fails.
void ExpectPoint(const CPParams& inBlock, const PointValues& inWant, const std::string& inWhere)
{
    SCOPED_TRACE(inWhere);
    EXPECT_FLOAT_EQ(inBlock.mPitchValue, inWant.mPitch);
    EXPECT_FLOAT_EQ(inBlock.mPanValue, inWant.mPan);
    EXPECT_FLOAT_EQ(inBlock.mPanLfoAmpValue, inWant.mPanDepth);
    EXPECT_NEAR(inBlock.mPanLfoFreq, inWant.mPanHz, 1e-5f);
    EXPECT_FLOAT_EQ(inBlock.mPanLfoPhaseValue, inWant.mPanPhase);
    EXPECT_EQ(inBlock.mPanLfoShape.Load(), inWant.mPanShape);
    EXPECT_FLOAT_EQ(inBlock.mPitchLfoAmpValue, inWant.mPitchDepth);
    EXPECT_NEAR(inBlock.mPitchLfoFreq, inWant.mPitchHz, 1e-5f);
    EXPECT_EQ(inBlock.mPitchLfoShape.Load(), inWant.mPitchShape);
    EXPECT_EQ(inBlock.mPitchLfoPhaseValue, 0.0f);
}

TEST(Programs, FactoryPresetsThenTenBlank)
{
    const PointValues defaults = {0.5f, 0.5f, 0, 1, 0, kSi, 0, 1, kSi};
    // No host callback is given: the programs come from construction alone.
    BaseDLL effect(nullptr);
    for (int p = 0; p < kNumPrograms; ++p)
    {
        const PanProgram& program = effect.GetProgram(p);
        const std::string where = "program " + std::to_string(p);
        if (p < kNumPresets)
        {
            const Preset& want = kPresets[p];
            EXPECT_STREQ(program.mName, want.mName) << where;
            EXPECT_FLOAT_EQ(program.mNumCPsValue, want.mNumCPsValue) << where;
            // The stored shape value must both decode to the wanted shape and equal that shape's
            // canonical encoding.
            EXPECT_EQ(UnitVal2WaveShape(program.mShapeValue), want.mShape) << where;
            EXPECT_FLOAT_EQ(program.mShapeValue, WaveShape2UnitVal(want.mShape)) << where;
            // Points past the preset's listed ones must still sit at the defaults.
            for (int c = 0; c < kNumControlPoints; ++c)
                ExpectPoint(program.mCPParams[c], c < want.mNumListed ? want.mPoints[c] : defaults,
                            where + " point " + std::to_string(c));
        }
        else
        {
            EXPECT_STREQ(program.mName, "blank") << where;
            // A value of 0 means no points at all.
            EXPECT_EQ(program.mNumCPsValue, 0.0f) << where;
            EXPECT_FLOAT_EQ(program.mShapeValue, 1.0f / 6.0f) << where;
            for (int c = 0; c < kNumControlPoints; ++c)
                ExpectPoint(program.mCPParams[c], defaults, where + " point " + std::to_string(c));
        }
    }
}

TEST(Programs, EveryInstanceGetsTheSamePrograms)
{
    // Instances made one after another, and more than one alive at a time,
    // each start with the presets in program order.
    BaseDLL first(nullptr);
    BaseDLL second(nullptr);
    BaseDLL third(nullptr);
    // Names and point counts of every program must match across three instances alive at once.
    for (int p = 0; p < kNumPrograms; ++p)
    {
        EXPECT_STREQ(second.GetProgram(p).mName, first.GetProgram(p).mName);
        EXPECT_STREQ(third.GetProgram(p).mName, first.GetProgram(p).mName);
        EXPECT_EQ(third.GetProgram(p).mNumCPsValue, first.GetProgram(p).mNumCPsValue);
    }
}

TEST(Programs, PointCountValuesStayInTheHostsRange)
{
    // Mid-fifth values, but five points at 1: a host reads nothing above it.
    const float want[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f};
    // Each n is encoded and then decoded by a fresh instance, so every round trip starts from the
    // same program; e.g. 3 encodes to 0.7 and decodes back to 3.
    for (int n = 0; n <= 5; ++n)
    {
        EXPECT_FLOAT_EQ(PanProgram::NumCPsToValue(n), want[n]) << n;
        BaseDLL effect(nullptr);
        effect.setParameter(kParamNumCPs, PanProgram::NumCPsToValue(n));
        EXPECT_EQ(effect.GetNumCPs(), n);
    }
}

TEST(Programs, LfoOrderSwapCrossesItsPoints)
{
    // Point 0 swings from 120 down to 72 semitones and so passes point 1 at
    // 90: the effect's order by pitch swaps and swaps back as audio runs.
    BaseDLL effect(nullptr);
    effect.setProgram(4);
    std::vector<float> silence(512, 0.0f), out(512);
    // Both inputs share one silent buffer and both outputs one buffer, because only the points'
    // state is checked, never the sound.
    float* in[2] = {silence.data(), silence.data()};
    float* outs[2] = {out.data(), out.data()};
    float lowest = 120.0f;
    bool seenBelow = false;
    bool seenAboveAfter = false;
    // Point 0 starts at 120 semitones, above point 1 at 90, so it ranks second by pitch.
    EXPECT_EQ(effect.GetOrder(0), 1);
    for (int block = 0; block < 200; ++block)
    {
        effect.processReplacing(in, outs, 512);
        const float pitch = effect.GetControlPoint(0).mPitch;
        lowest = std::min(lowest, pitch);
        // After every block, point 0's rank must follow which side of 90 its pitch is on.
        EXPECT_EQ(effect.GetOrder(0), pitch > 90.0f ? 1 : 0) << block;
        seenBelow = seenBelow || pitch < 90.0f;
        // Set only once the pitch has been below 90 and then above it again, proving the order
        // swaps back.
        seenAboveAfter = seenAboveAfter || (seenBelow && pitch > 90.0f);
    }
    EXPECT_TRUE(seenBelow);
    EXPECT_TRUE(seenAboveAfter);
    EXPECT_NEAR(lowest, 72.0f, 0.05f);
}

} // namespace
