// What a host sees of the bundle: loaded with dlopen and driven only through
// its AEffect record.
#include "GrooveProgram.h"
#include "LoadedPluginTest.h"
#include "aeffect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace
{

// Counts audioMasterIOChanged calls from the plug-in. SetUp zeroes it because it lives for the
// whole process across tests.
std::atomic<int> gIoChanged{0};

// Answers audioMasterVersion with 2400 and every other opcode with 0, counting only the IOChanged
// notices.
VstIntPtr HostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    if (opcode == audioMasterIOChanged)
        ++gIoChanged;
    return opcode == audioMasterVersion ? 2400 : 0;
}

class Plugin : public brxtest::LoadedPluginTest
{
protected:
    void SetUp() override
    {
        gIoChanged = 0;
        // Kept loaded after dlclose: FFTW's planner keeps its cache until the
        // process ends, and unloading it with the plug-in would orphan it.
        LoadPlugin(TORVINEL_PLUGIN_PATH, HostCallback, RTLD_NODELETE);
    }
    // Fills the buffer with 'x' and ends it at index 255, so a call that writes nothing yields 255
    // 'x' characters. The test for the name past the table relies on that. The answer runs up to
    // the first NUL the plug-in wrote.
    std::string Text(VstInt32 inOpcode, VstInt32 inIndex = 0)
    {
        char text[256];
        std::memset(text, 'x', sizeof(text));
        text[255] = 0;
        Dispatch(inOpcode, inIndex, 0, text);
        return text;
    }
    // Set and Get call the AEffect's function pointers directly, not the dispatcher.
    void Set(VstInt32 inIndex, float inValue) { mEffect->setParameter(mEffect, inIndex, inValue); }
    float Get(VstInt32 inIndex) { return mEffect->getParameter(mEffect, inIndex); }
};

// Row i of the table is parameter i: its name, its label and its display at the default value.
TEST_F(Plugin, NamesLabelsAndDefaultDisplays)
{
    const struct
    {
        const char* mName;
        const char* mLabel;
        const char* mDisplay;
    } table[] = {
        {"Render Level", "", "2"},    {"Num Grooves", "", "4"},     {"Range", "st", "24"},
        {"Speed", "Hz", "0.297"},     {"Pitch Bias", "", "0"},      {"Volume Bias", "", "0"},
        {"Loudest Pitch", "%", "50"}, {"Dry Out Lvl", "Db", "-oo"}, {"Wet Out Lvl", "Db", "0.00"}};
    for (int i = 0; i < kNumParameters; ++i)
    {
        EXPECT_EQ(Text(effGetParamName, i), table[i].mName) << i;
        EXPECT_EQ(Text(effGetParamLabel, i), table[i].mLabel) << i;
        EXPECT_EQ(Text(effGetParamDisplay, i), table[i].mDisplay) << i;
    }
    // Outside the table the host's text stays as it was.
    EXPECT_EQ(Text(effGetParamName, kNumParameters), std::string(255, 'x'));
    // An index past the last parameter reads as 0.
    EXPECT_EQ(Get(kNumParameters), 0.0f);
}

// Rows run in order on one effect, so each Set leaves its value for later rows. Pairs straddle the
// steps: render level 0.25 still shows 1 but 0.2507 shows 2; grooves 0.0624 shows 2, 0.0625 shows
// 3. Speed is symmetric about 0.5, so 0.3 shows the negative of the default's 0.297.
TEST_F(Plugin, DisplayTexts)
{
    const struct
    {
        int mIndex;
        float mValue;
        const char* mDisplay;
    } table[] = {
        {kRenderLevel, 0.0f, "1"},   {kRenderLevel, 0.25f, "1"},   {kRenderLevel, 0.2507f, "2"},
        {kRenderLevel, 0.5f, "2"},   {kRenderLevel, 0.75f, "3"},   {kRenderLevel, 1.0f, "4"},
        {kNumGrooves, 0.0f, "2"},    {kNumGrooves, 0.0624f, "2"},  {kNumGrooves, 0.0625f, "3"},
        {kNumGrooves, 0.25f, "4"},   {kNumGrooves, 0.9375f, "10"}, {kNumGrooves, 1.0f, "10"},
        {kSpeed, 0.5f, "0"},         {kSpeed, 0.0f, "-20"},        {kSpeed, 1.0f, "20"},
        {kSpeed, 0.3f, "-0.297"},    {kPitchBias, 0.0f, "-1"},     {kPitchBias, 1.0f, "1"},
        {kVolumeBias, 0.0f, "-1"},   {kVolumeBias, 1.0f, "1"},     {kRange, 1.0f, "48"},
        {kLoudestPitch, 0.0f, "10"}, {kLoudestPitch, 1.0f, "90"},  {kDryOutLvl, 0.0f, "-oo"},
        {kWetOutLvl, 0.5f, "-4.44"},
    };
    for (const auto& row : table)
    {
        Set(row.mIndex, row.mValue);
        // The value reads back exactly as set, so storage does not quantise it even where the
        // display steps.
        EXPECT_EQ(Get(row.mIndex), row.mValue);
        EXPECT_EQ(Text(effGetParamDisplay, row.mIndex), row.mDisplay)
            << "parameter " << row.mIndex << " at " << row.mValue;
    }
}

// Program indices are 0-based but names are 1-based: program 4 is "Init 5". Renaming to "Init"
// leaves the name as it was, "Init 2" is taken, and a long name keeps its first 23 characters.
TEST_F(Plugin, ProgramNames)
{
    Dispatch(effSetProgram, 0, 4);
    EXPECT_EQ(Dispatch(effGetProgram), 4);
    EXPECT_EQ(Text(effGetProgramName), "Init 5");
    char init[] = "Init";
    Dispatch(effSetProgramName, 0, 0, init);
    EXPECT_EQ(Text(effGetProgramName), "Init 5");
    char other[] = "Init 2";
    Dispatch(effSetProgramName, 0, 0, other);
    EXPECT_EQ(Text(effGetProgramName), "Init 2");
    char longName[] = "A name far longer than twenty-three characters";
    Dispatch(effSetProgramName, 0, 0, longName);
    EXPECT_EQ(Text(effGetProgramName), std::string(longName, 23));
    Dispatch(effSetProgram, 0, 15);
    EXPECT_EQ(Text(effGetProgramName), "Init 16");
    // Indices 16 and -1 are both ignored, so program 15 stays current.
    Dispatch(effSetProgram, 0, 16); // not a program
    Dispatch(effSetProgram, 0, -1);
    EXPECT_EQ(Dispatch(effGetProgram), 15);
}

// An edit belongs to the program it was made in. Program 7 still reads its own 0.5, and program 3
// keeps 0.125, which displays as 48 × 0.125 = 6 semitones.
TEST_F(Plugin, ProgramsKeepTheirEdits)
{
    Dispatch(effSetProgram, 0, 3);
    Set(kRange, 0.125f);
    Dispatch(effSetProgram, 0, 7);
    EXPECT_EQ(Get(kRange), 0.5f);
    Dispatch(effSetProgram, 0, 3);
    EXPECT_EQ(Get(kRange), 0.125f);
    EXPECT_EQ(Text(effGetParamDisplay, kRange), "6");
}

// 0.3 is the default render level, and program 5 holds the same level, so neither call may notify
// the host. 0.6 is a new level and notifies once. Program 6 returns to 0.3 and notifies again.
TEST_F(Plugin, RenderLevelNewsReachesTheHostOnlyWhenNew)
{
    gIoChanged = 0;
    Set(kRenderLevel, 0.3f);       // the value it has
    Dispatch(effSetProgram, 0, 5); // a program with the same value
    EXPECT_EQ(gIoChanged, 0);
    Set(kRenderLevel, 0.6f);
    EXPECT_EQ(gIoChanged, 1);
    EXPECT_EQ(mEffect->initialDelay, 1024);
    Dispatch(effSetProgram, 0, 6); // back to 0.3
    EXPECT_EQ(gIoChanged, 2);
}

// Dry 0.8333333 gives a gain of 1.2 × 0.8333333 ≈ 1, and the dry path halves it, so the unit
// impulse at sample 5 leaves as 0.5. Wet 0 leaves the accumulated frames silent. The impulse
// appears 1024 samples later, matching initialDelay.
TEST_F(Plugin, ProcessesThroughTheRecord)
{
    Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effSetBlockSize, 0, 256);
    Dispatch(effMainsChanged, 0, 1);
    Set(kDryOutLvl, 0.8333333f);
    Set(kWetOutLvl, 0.0f);
    std::vector<float> left(2048), right(2048), outLeft(2048), outRight(2048);
    left[5] = 1.0f;
    float* ins[2] = {left.data(), right.data()};
    float* outs[2] = {outLeft.data(), outRight.data()};
    // Eight blocks of exactly the announced 256 frames cover the 2048 samples.
    for (int start = 0; start < 2048; start += 256)
    {
        float* in[2] = {ins[0] + start, ins[1] + start};
        float* out[2] = {outs[0] + start, outs[1] + start};
        mEffect->processReplacing(mEffect, in, out, 256);
    }
    EXPECT_EQ(outLeft[5 + 1024], 0.5f);
    Dispatch(effMainsChanged, 0, 0);
    // Switching off keeps the reported delay.
    EXPECT_EQ(mEffect->initialDelay, 1024);
}

} // namespace
