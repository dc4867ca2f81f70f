// Wave shapes, the rate law, note names, one control point's parameters and
// the table of their laws.
#include "CPParams.h"
#include "PointParamLaws.h"
#include "WaveShapeEnum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace
{

std::string Name(WaveShape inShape)
{
    // Zero-filled, so the text is terminated even if WaveShape2Name writes fewer bytes than the
    // buffer holds.
    char text[16] = {};
    WaveShape2Name(text, inShape);
    return text;
}

TEST(WaveShape, NormalizedValuesSelectShapesByThirds)
{
    // Shapes split 0..1 into thirds: below 1/3 is sine, then saw, then square from 2/3 up. Values
    // outside the range clamp to the nearest end, and NaN falls to sine.
    const struct
    {
        float mValue;
        WaveShape mShape;
    } cases[] = {{0.0f, kWaveShapeSine},   {0.2f, kWaveShapeSine},   {0.5f, kWaveShapeSaw},
                 {0.7f, kWaveShapeSquare}, {1.0f, kWaveShapeSquare}, {-3.0f, kWaveShapeSine},
                 {7.0f, kWaveShapeSquare}, {NAN, kWaveShapeSine}};
    for (const auto& c : cases)
        EXPECT_EQ(UnitVal2WaveShape(c.mValue), c.mShape) << c.mValue;
    // The unit value stored for a shape is the centre of its third, 1/6 for sine and 5/6 for
    // square, so the round trip lands well away from the boundaries.
    for (WaveShape shape : {kWaveShapeSine, kWaveShapeSaw, kWaveShapeSquare})
        EXPECT_EQ(UnitVal2WaveShape(WaveShape2UnitVal(shape)), shape);
    EXPECT_FLOAT_EQ(WaveShape2UnitVal(kWaveShapeSine), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(WaveShape2UnitVal(kWaveShapeSquare), 5.0f / 6.0f);
    EXPECT_EQ(Name(kWaveShapeSine), "sine");
    EXPECT_EQ(Name(kWaveShapeSaw), "saw");
    EXPECT_EQ(Name(kWaveShapeSquare), "square");
}

TEST(WaveShapeDeathTest, NameOfANonShapeIsAProgrammingError)
{
    // 7 is no shape, so the process must die with output matching "false".
    EXPECT_DEATH(Name(static_cast<WaveShape>(7)), "false");
}

TEST(RateLaw, EndsAndOneHertzRoundTrip)
{
    // The rate law is hertz = 0.1 + 19.9 * value², so 1 Hz is sqrt(0.9 / 19.9) ≈ 0.2127; 0.1 Hz
    // must map to exactly 0 and 20 Hz to 1.
    EXPECT_EQ(HzToLfoValue(0.1f), 0.0f);
    EXPECT_FLOAT_EQ(HzToLfoValue(20.0f), 1.0f);
    EXPECT_FLOAT_EQ(HzToLfoValue(1.0f), 0.21266437f);
    // The default rate must come back as exactly 1 Hz, displayed "1".
    EXPECT_EQ(LfoValueToHz(HzToLfoValue(1.0f)), 1.0f);
    EXPECT_FLOAT_EQ(LfoValueToHz(1.0f), 20.0f);
    EXPECT_FLOAT_EQ(LfoValueToHz(0.0f), 0.1f);
}

TEST(NoteNames, SemitoneWithinOctaveThenOctave)
{
    const struct
    {
        float mPitch;
        const char* mText;
    } cases[] = {{0.0f, "c0"},    {60.0f, "c5"}, {60.9f, "c5"}, {61.2f, "c#5"},
                 {120.0f, "c10"}, {11.0f, "b0"}, {-5.0f, "c0"}, {NAN, "c0"}};
    for (const auto& c : cases)
    {
        char text[32] = {};
        PitchToNoteName(text, c.mPitch);
        EXPECT_STREQ(text, c.mText) << c.mPitch;
    }
}

// One table row: the parameter number, its name and unit label, its display in a fresh block, a
// value to set and the display that value must give.
struct PointParamCase
{
    unsigned mK;
    const char* mName;
    const char* mLabel;
    const char* mDefaultDisplay;
    float mValue;
    const char* mDisplay;
};

class CPParamsTable : public ::testing::TestWithParam<PointParamCase>
{
};

TEST_P(CPParamsTable, NameLabelAndDisplays)
{
    const PointParamCase& c = GetParam();
    CPParams block;
    char text[32];
    block.GetParamName(c.mK, text);
    EXPECT_STREQ(text, c.mName);
    // The name with its terminator must fit in 19 bytes.
    EXPECT_LE(std::strlen(text) + 1, 19u);
    block.GetParamLabel(c.mK, text);
    EXPECT_STREQ(text, c.mLabel);
    block.GetParamDisplay(c.mK, text);
    EXPECT_STREQ(text, c.mDefaultDisplay);
    // Each set value differs from its default, so even the unforced set must report a change.
    EXPECT_TRUE(block.SetParam(c.mK, false, c.mValue));
    EXPECT_EQ(block.GetParam(c.mK), c.mValue);
    block.GetParamDisplay(c.mK, text);
    EXPECT_STREQ(text, c.mDisplay);
}

// The displays by law: pan is 2v - 1, so 0 gives -1; pitch is a note name at 120v semitones; rates
// are in hertz; pitch amplitude is 48v semitones; phases are 360v degrees; shapes go by thirds.
INSTANTIATE_TEST_SUITE_P(
    AllTen, CPParamsTable,
    ::testing::Values(PointParamCase{0, "CP Pan", "", "0", 0.0f, "-1"},
                      PointParamCase{1, "CP Pitch", "", "c5", 1.0f, "c10"},
                      PointParamCase{2, "CP Pan LFO Freq", "Hz", "1", 1.0f, "20"},
                      PointParamCase{3, "CP Pitch LFO Freq", "Hz", "1", 0.0f, "0.1"},
                      PointParamCase{4, "CP Pan LFO Amp", "", "0", 0.25f, "0.25"},
                      PointParamCase{5, "CP Pitch LFO Amp", "", "0", 0.5f, "24"},
                      PointParamCase{6, "CP Pan LFO Phase", "deg.", "0", 0.5f, "180"},
                      PointParamCase{7, "CP Pitch LFO Phase", "deg.", "0", 1.0f, "360"},
                      PointParamCase{8, "CP Pan LFO Shape", "", "sine", 0.5f, "saw"},
                      PointParamCase{9, "CP Pitch LFO Shape", "", "sine", 1.0f, "square"}));

TEST(CPParams, SetParamStoresOnlyChangesUnlessForced)
{
    CPParams block;
    // Pitch's default is 0.5, so an unforced set to it reports no change. A forced set reports one
    // anyway, and mHomePitch holds 0.5 * 120 = 60.
    EXPECT_FALSE(block.SetParam(CPParams::kPitch, false, 0.5f));
    EXPECT_TRUE(block.SetParam(CPParams::kPitch, true, 0.5f));
    EXPECT_EQ(block.mHomePitch, 60.0f);
    EXPECT_TRUE(block.SetParam(CPParams::kPitch, false, 0.51f));
    EXPECT_FLOAT_EQ(block.mHomePitch, 61.2f);
    // Each unit field follows its own normalized field.
    EXPECT_TRUE(block.SetParam(CPParams::kPanLfoFreq, false, 0.5f));
    // 0.5 on the rate law gives 0.1 + 19.9 * 0.25 = 5.075 Hz, while the pitch rate keeps its
    // default of 1 Hz.
    EXPECT_FLOAT_EQ(block.mPanLfoFreq, 19.9f * 0.25f + 0.1f);
    EXPECT_EQ(block.mPitchLfoFreq, 1.0f);
    // 0.9 lies in the top third, so the shape is square; the pan shape keeps its default, sine.
    EXPECT_TRUE(block.SetParam(CPParams::kPitchLfoShape, false, 0.9f));
    EXPECT_EQ(block.mPitchLfoShape.Load(), kWaveShapeSquare);
    EXPECT_EQ(block.mPanLfoShape.Load(), kWaveShapeSine);
}

TEST(CPParams, NumbersAboveNineAreIgnored)
{
    CPParams block;
    // Index 10 is one past the last parameter: even a forced set is refused and it reads back 0.
    // Label and display leave the buffer untouched, and the name gets only its "CP " prefix.
    EXPECT_FALSE(block.SetParam(CPParams::kNumPointParameters, true, 0.3f));
    EXPECT_EQ(block.GetParam(CPParams::kNumPointParameters), 0.0f);
    char text[32] = "untouched";
    block.GetParamLabel(CPParams::kNumPointParameters, text);
    EXPECT_STREQ(text, "untouched");
    block.GetParamDisplay(CPParams::kNumPointParameters, text);
    EXPECT_STREQ(text, "untouched");
    block.GetParamName(CPParams::kNumPointParameters, text);
    EXPECT_STREQ(text, "CP ");
}

// Every law of the table, both ways, and the fields it names: a row that
// points at another parameter's field, or a window law that drifts from the
// block's unit law, shows here.
TEST(PointParamLaws, EachRowRoundTripsAndDrivesOnlyItsOwnFields)
{
    // The samples cover both ends, a value near zero, the one-third boundary and both sides of the
    // middle.
    const float values[] = {0.0f, 0.001f, 0.1f, 0.25f, 0.33333334f, 0.5f, 0.51f, 0.9f, 1.0f};
    const CPParams fresh;
    for (unsigned k = 0; k < CPParams::kNumPointParameters; ++k)
    {
        // Each row names, by member pointers, the normalized field it drives. The two shapes alone
        // have a shape field; every other row has a unit field with its writer instead.
        const PointParamLaw& law = kPointParamLaws[k];
        const bool shape = k == CPParams::kPanLfoShape || k == CPParams::kPitchLfoShape;
        ASSERT_EQ(law.mShape != nullptr, shape) << k;
        ASSERT_EQ(law.mUnit == nullptr, shape) << k;
        ASSERT_EQ(law.mWriteUnit == nullptr, shape) << k;
        EXPECT_FLOAT_EQ(DisplayOfValue(k, 0.0f), law.mMinDisplay) << k;
        EXPECT_FLOAT_EQ(DisplayOfValue(k, 1.0f), law.mMaxDisplay) << k;
        for (float v : values)
        {
            const float display = DisplayOfValue(k, v);
            // Turning a display back into a value must undo value-to-display within 1e-6 at every
            // sample.
            EXPECT_NEAR(ValueOfDisplay(k, display), v, 1e-6f) << k << " " << v;

            CPParams block;
            ASSERT_TRUE(block.SetParam(k, true, v));
            EXPECT_EQ(block.GetParam(k), v) << k;
            // The row's own member must hold the exact value set, and its unit or shape field the
            // law's reading of it, so a row aimed at another parameter's field fails here.
            EXPECT_EQ((block.*law.mValue).Load(), v) << k;
            if (shape)
                EXPECT_EQ((block.*law.mShape).Load(), UnitVal2WaveShape(v)) << k;
            else
                EXPECT_EQ((block.*law.mUnit).Load(), display) << k << " " << v;
            // Every other parameter must read and display exactly as in a fresh block.
            for (unsigned other = 0; other < CPParams::kNumPointParameters; ++other)
            {
                if (other == k)
                    continue;
                char text[32], freshText[32];
                block.GetParamDisplay(other, text);
                fresh.GetParamDisplay(other, freshText);
                EXPECT_EQ(block.GetParam(other), fresh.GetParam(other)) << k << " " << other;
                EXPECT_STREQ(text, freshText) << k << " " << other;
            }
        }
    }
}

// The host's texts at values where truncation or the note boundaries decide.
TEST(PointParamLaws, TextWritersKeepTheirTexts)
{
    // Pitch 0.511 is 61.32 semitones, c#5, and 0.517 is 62.04, d5; 0.999 is 119.88, truncated to
    // 119, b9. The rates follow 0.1 + 19.9v², so 0.3 gives 1.891 and 0.9 gives 16.219. The values
    // 0.33333334 and 0.6666667 reach the saw and square thirds.
    const struct
    {
        unsigned mK;
        float mValue;
        const char* mText;
    } cases[] = {{CPParams::kPan, 0.2f, "-0.6"},
                 {CPParams::kPan, 0.75f, "0.5"},
                 {CPParams::kPitch, 0.511f, "c#5"},
                 {CPParams::kPitch, 0.517f, "d5"},
                 {CPParams::kPitch, 0.999f, "b9"},
                 {CPParams::kPanLfoFreq, 0.3f, "1.891"},
                 {CPParams::kPitchLfoFreq, 0.9f, "16.219"},
                 {CPParams::kPanLfoAmp, 0.333f, "0.333"},
                 {CPParams::kPitchLfoAmp, 0.7f, "33.6"},
                 {CPParams::kPanLfoPhase, 0.001f, "0.36"},
                 {CPParams::kPitchLfoPhase, 0.999f, "359.64"},
                 {CPParams::kPanLfoShape, 0.33333334f, "saw"},
                 {CPParams::kPanLfoShape, 0.6666667f, "square"},
                 {CPParams::kPitchLfoShape, 0.3f, "sine"}};
    for (const auto& c : cases)
    {
        CPParams block;
        // The set is forced so that the unit field is written even where the value equals the
        // default.
        block.SetParam(c.mK, true, c.mValue);
        char text[32] = {};
        block.GetParamDisplay(c.mK, text);
        EXPECT_STREQ(text, c.mText) << c.mK << " " << c.mValue;
    }
}

} // namespace
