// The laws that turn raw values into the engine's settings, including values
// outside 0..1 that a host may still store, and the parameter table that
// writes the host's texts by them.
#include "GrooveProgram.h"
#include "Helpers.h"
#include "ParameterLaws.h"
#include "ParameterTable.h"
#include "TestHost.h"
#include "audioeffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

TEST(ParameterLaws, RenderLevelThresholds)
{
    const struct
    {
        float mValue;
        int mOverlap;
    } cases[] = {{0.0f, 2}, {0.1f, 2},   {0.2499f, 2}, {0.25f, 4}, {0.35f, 4}, {0.5f, 8},
                 {0.6f, 8}, {0.75f, 16}, {0.85f, 16},  {1.0f, 16}, {-3.0f, 2}, {std::nanf(""), 16}};
    for (const auto& c : cases)
        EXPECT_EQ(OverlapFactorOf(c.mValue), c.mOverlap) << c.mValue;
}

TEST(ParameterLaws, GrooveCountStaysWithinTwoToTen)
{
    const struct
    {
        float mValue;
        int mCount;
    } cases[] = {{0.0f, 2},   {0.0624f, 2},  {0.0625f, 3}, {0.25f, 4},
                 {0.5f, 6},   {0.9375f, 10}, {1.0f, 10},   {-0.1f, 2},
                 {-1e30f, 2}, {1.5f, 10},    {1e30f, 10},  {std::nanf(""), 2}};
    for (const auto& c : cases)
        EXPECT_EQ(GrooveCountOf(c.mValue), c.mCount) << c.mValue;
}

TEST(ParameterLaws, OutOfRangeValuesDisplayWithoutHarm)
{
    // Stored as they come, shown as what the engine does with them.
    char text[32];
    ParameterDisplay(kNumGrooves, 7.0f, text);
    EXPECT_STREQ(text, "10");
    ParameterDisplay(kRenderLevel, -2.0f, text);
    EXPECT_STREQ(text, "1");
    ParameterDisplay(kRenderLevel, 1e30f, text);
    EXPECT_STREQ(text, "4");
    ParameterDisplay(kLoudestPitch, 1e30f, text); // saturates instead of overflowing
    EXPECT_GT(std::strlen(text), 0u);
}

TEST(ParameterLaws, OutOfRangeGrooveCountKeepsTheEngineInBounds)
{
    for (float value : {25.0f, -25.0f})
    {
        auto effect = torvineltest::MakeEffect();
        effect->setParameter(kNumGrooves, value);
        const int expected = value > 0 ? 10 : 2;
        EXPECT_EQ(effect->GetNumGrooves(), expected);
        auto out = torvineltest::Render(*effect, torvineltest::Silence(4096), 512);
        EXPECT_EQ(out.mLeft.back(), 0.0f);
    }
}

TEST(ParameterLaws, ProgramsStartAsInitWithTheDefaults)
{
    GrooveProgram program;
    InitGrooveProgram(program);
    EXPECT_STREQ(program.mProgramName, "Init");
    const float defaults[] = {0.3f, 0.25f, 0.5f, 0.7f, 0.5f, 0.5f, 0.5f, 0.0f, 0.8333333f};
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_EQ(program.mValues[i], defaults[i]) << i;
    // The default wet value is exactly unity gain.
    EXPECT_EQ(LevelGainOf(program.mValues[kWetOutLvl]), 1.0f);
}

// A program name called with no text (a caller's mistake the plug-in
// interface already filters) keeps the stored name, as in Veltrane.
TEST(ParameterLaws, ANullProgramNameKeepsTheStoredName)
{
    auto effect = torvineltest::MakeEffect();
    char name[] = "Drift";
    effect->setProgramName(name);
    effect->setProgramName(nullptr);
    char text[64] = {};
    effect->getProgramName(text);
    EXPECT_STREQ(text, "Drift");
}

// The window's menu, the engine and the host's display agree on each menu
// entry's value, and the value leads back to its entry.
TEST(ParameterTable, RenderMenuEntriesRoundTrip)
{
    for (int entry = 0; entry < 4; ++entry)
    {
        const float value = RenderLevelOfMenuEntry(entry);
        EXPECT_EQ(RenderMenuEntryOf(value), entry) << entry;
        EXPECT_EQ(OverlapFactorOf(value), 2 << entry) << entry;
        char text[32] = {};
        ParameterDisplay(kRenderLevel, value, text);
        EXPECT_EQ(text, std::to_string(entry + 1)) << entry;
    }
    // The menu has no fifth entry: the value 1 leaves it where it was.
    EXPECT_EQ(RenderMenuEntryOf(1.0f), 4);
}

// Where the host shows what the engine uses, the row writes the engine's own
// law, so text and sound cannot drift apart.
TEST(ParameterTable, DisplaysShowTheEnginesQuantities)
{
    using Law = float (*)(float);
    const struct
    {
        int mIndex;
        Law mLaw;
    } shared[] = {{kRange, RangeOf},     {kSpeed, SpeedToHz},       {kPitchBias, BiasOf},
                  {kVolumeBias, BiasOf}, {kDryOutLvl, LevelGainOf}, {kWetOutLvl, LevelGainOf}};
    const float values[] = {0.0f, 0.01f, 0.25f, 0.3f, 0.51f, 0.7f, 0.8333333f, 0.99f, 1.0f};
    for (float v : values)
    {
        char text[32], expected[32];
        for (const auto& row : shared)
        {
            ParameterDisplay(row.mIndex, v, text);
            if (row.mIndex == kDryOutLvl || row.mIndex == kWetOutLvl)
                AudioEffect::dB2string(row.mLaw(v), expected, 8);
            else
                FloatToText(row.mLaw(v), expected);
            EXPECT_STREQ(text, expected) << row.mIndex << " at " << v;
        }
        ParameterDisplay(kNumGrooves, v, text);
        IntToText(GrooveCountOf(v), expected);
        EXPECT_STREQ(text, expected) << v;
        // The bias exponent is 3 to the power of minus the shown bias.
        EXPECT_EQ(BiasExponent(v),
                  static_cast<float>(std::pow(3.0, static_cast<double>(-BiasOf(v)))))
            << v;
    }
}

// Every row names, labels and defaults its own parameter.
TEST(ParameterTable, RowsAndDefaults)
{
    for (int i = 0; i < kNumParameters; ++i)
    {
        const ParameterRow& row = kParameterTable[i];
        char text[32] = {};
        ParameterName(i, text);
        EXPECT_STREQ(text, row.mName);
        EXPECT_LE(std::strlen(text) + 1, 14u) << i;
        ParameterLabel(i, text);
        EXPECT_STREQ(text, row.mLabel);
        EXPECT_EQ(DefaultParameterValue(i), row.mDefault) << i;
    }
    EXPECT_EQ(DefaultParameterValue(kNumParameters), 0.0f);
    EXPECT_EQ(DefaultParameterValue(-1), 0.0f);
}

} // namespace
