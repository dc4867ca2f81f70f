// The laws that turn raw values into the engine's settings, including values
// outside 0..1 that a host may still store.
#include "GrooveProgram.h"
#include "ParameterLaws.h"
#include "ParameterTexts.h"
#include "TestHost.h"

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
    // 1.2 times the default wet value is exactly unity gain.
    EXPECT_EQ(1.2f * program.mValues[kWetOutLvl], 1.0f);
}

} // namespace
