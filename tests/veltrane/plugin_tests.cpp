// The plug-in as a host meets it: loaded from its bundle and driven only
// through the AEffect record and its dispatcher.
#include "CPParams.h"
#include "LoadedPluginTest.h"
#include "aeffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace
{

// Answers the version query with 2400 and every other opcode with 0; a non-zero version is what
// lets the entry build an effect, as the next test shows.
VstIntPtr HostCallback(AEffect*, VstInt32 inOpcode, VstInt32, VstIntPtr, void*, float)
{
    return inOpcode == audioMasterVersion ? 2400 : 0;
}

VstIntPtr SilentHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)
{
    return 0;
}

class VeltranePlugin : public brxtest::LoadedPluginTest
{
protected:
    void SetUp() override
    {
        // Kept mapped after dlclose: FFTW's planner keeps its caches for the
        // life of the process, and the leak checker must still find them.
        LoadPlugin(VELTRANE_PLUGIN_PATH, HostCallback, RTLD_NODELETE);
    }
    // Runs a text-returning opcode into a 256-byte buffer and returns what the plug-in wrote
    // there.
    std::string Text(VstInt32 inOpcode, VstInt32 inIndex = 0)
    {
        char text[256];
        // The buffer is filled with non-zero bytes first, so a plug-in that writes nothing, or no
        // terminator, returns 255 visible characters and fails any expected string.
        std::memset(text, 0x7f, sizeof(text));
        // The last byte is always a terminator, so the conversion to std::string stops inside the
        // buffer whatever the plug-in did.
        text[255] = 0;
        Dispatch(inOpcode, inIndex, 0, text);
        return text;
    }
};

TEST_F(VeltranePlugin, NoEntryForAHostThatAnswersVersionZero)
{
    // The entry is called directly with a host that answers 0 to every query, so no effect may be
    // created.
    EXPECT_EQ(mEntry(SilentHost), nullptr);
}

TEST_F(VeltranePlugin, SixteenProgramNames)
{
    const char* const names[16] = {"Static Shelf",   "Converger", "Sweep", "Phase Cycle",
                                   "LFO Order Swap", "Crazy",     "blank", "blank",
                                   "blank",          "blank",     "blank", "blank",
                                   "blank",          "blank",     "blank", "blank"};
    // Each program is selected in turn, then its index and name are read back through the
    // dispatcher.
    for (VstInt32 p = 0; p < 16; ++p)
    {
        Dispatch(effSetProgram, 0, p);
        EXPECT_EQ(Dispatch(effGetProgram), p);
        EXPECT_EQ(Text(effGetProgramName), names[p]) << p;
    }
    // Program 1 is selected; -1 and 16 fall outside 0..15 and must leave it selected.
    Dispatch(effSetProgram, 0, 1);
    Dispatch(effSetProgram, 0, -1);
    Dispatch(effSetProgram, 0, 16);
    EXPECT_EQ(Text(effGetProgramName), "Converger");
    // 30 characters; after storing, only the first 23 are expected back, and they become the name
    // of the current program, program 1.
    char longName[] = "A thirty character long name!!";
    Dispatch(effSetProgramName, 0, 0, longName);
    EXPECT_EQ(Text(effGetProgramName), "A thirty character long");
}

TEST_F(VeltranePlugin, ParameterNamesLabelsAndDisplays)
{
    const char* const names[10] = {
        "CP Pan",           "CP Pitch",          "CP Pan LFO Freq",  "CP Pitch LFO Freq",
        "CP Pan LFO Amp",   "CP Pitch LFO Amp",  "CP Pan LFO Phase", "CP Pitch LFO Phase",
        "CP Pan LFO Shape", "CP Pitch LFO Shape"};
    const char* const labels[10] = {"", "", "Hz", "Hz", "", "", "deg.", "deg.", "", ""};
    // Program 0, "Static Shelf": points 0 and 1 set, 2 to 4 at the defaults.
    // Decimals are truncated: pan 0.8 is stored as 0.79999995.
    const char* const displays[5][10] = {
        {"-0.8", "c9", "1", "1", "0", "0", "0", "0", "sine", "sine"},
        {"0.799", "c1", "1", "1", "0", "0", "0", "0", "sine", "sine"},
        {"0", "c5", "1", "1", "0", "0", "0", "0", "sine", "sine"},
        {"0", "c5", "1", "1", "0", "0", "0", "0", "sine", "sine"},
        {"0", "c5", "1", "1", "0", "0", "0", "0", "sine", "sine"}};
    // The point count and curve shape are global parameters, outside the per-point blocks.
    EXPECT_EQ(Text(effGetParamName, kParamNumCPs), "Num CPs");
    EXPECT_EQ(Text(effGetParamLabel, kParamNumCPs), "Num CPs");
    EXPECT_EQ(Text(effGetParamDisplay, kParamNumCPs), "2");
    EXPECT_EQ(Text(effGetParamName, kParamInterpShape), "Interp Shape");
    EXPECT_EQ(Text(effGetParamLabel, kParamInterpShape), "");
    EXPECT_EQ(Text(effGetParamDisplay, kParamInterpShape), "saw");
    for (int c = 0; c < 5; ++c)
        for (int k = 0; k < 10; ++k)
        {
            // Point c's field k; the loop walks all five blocks of ten fields.
            const VstInt32 index = PointParamIndex(c, k);
            EXPECT_EQ(Text(effGetParamName, index), names[k]) << index;
            EXPECT_EQ(Text(effGetParamLabel, index), labels[k]) << index;
            EXPECT_EQ(Text(effGetParamDisplay, index), displays[c][k]) << index;
        }
}

TEST_F(VeltranePlugin, ParameterValuesThroughTheEntries)
{
    const struct
    {
        VstInt32 mIndex;
        float mValue;
        const char* mDisplay;
    } cases[] = {{kParamNumCPs, 1.0f, "5"},
                 {kParamNumCPs, 0.99f, "4"},
                 {kParamInterpShape, 1.0f, "square"},
                 {PointParamIndex(0, CPParams::kPan), 0.75f, "0.5"},
                 {PointParamIndex(0, CPParams::kPitch), 0.51f, "c#5"},
                 {PointParamIndex(0, CPParams::kPanLfoFreq), 1.0f, "20"},
                 {PointParamIndex(0, CPParams::kPitchLfoFreq), 0.0f, "0.1"},
                 {PointParamIndex(0, CPParams::kPitchLfoAmp), 0.5f, "24"},
                 {PointParamIndex(0, CPParams::kPanLfoPhase), 0.25f, "90"},
                 {PointParamIndex(4, CPParams::kPitchLfoShape), 0.5f, "saw"},
                 {PointParamIndex(4, CPParams::kPitch), 1.0f, "c10"}};
    for (const auto& c : cases)
    {
        mEffect->setParameter(mEffect, c.mIndex, c.mValue);
        // The value read back must equal exactly the value set, with no rounding to the displayed
        // step.
        EXPECT_EQ(mEffect->getParameter(mEffect, c.mIndex), c.mValue) << c.mIndex;
        EXPECT_EQ(Text(effGetParamDisplay, c.mIndex), c.mDisplay) << c.mIndex;
    }
    // Values a host should never send change nothing or stay harmless.
    mEffect->setParameter(mEffect, PointParamIndex(0, CPParams::kPan), NAN);
    EXPECT_EQ(mEffect->getParameter(mEffect, PointParamIndex(0, CPParams::kPan)), 0.75f);
    // Indices past either end are ignored, and reading one gives 0.
    mEffect->setParameter(mEffect, kNumParameters, 0.5f);
    mEffect->setParameter(mEffect, -1, 0.5f);
    EXPECT_EQ(mEffect->getParameter(mEffect, kNumParameters), 0.0f);
    // Far out-of-range values clamp to the ends: five points, and pitch c0.
    mEffect->setParameter(mEffect, kParamNumCPs, 1.0e30f);
    EXPECT_EQ(Text(effGetParamDisplay, kParamNumCPs), "5");
    mEffect->setParameter(mEffect, PointParamIndex(0, CPParams::kPitch), -1.0e30f);
    EXPECT_EQ(Text(effGetParamDisplay, PointParamIndex(0, CPParams::kPitch)), "c0");

    Dispatch(effSetProgram, 0, 3);
    // "Phase Cycle" has five points, read by the host as 1, not beyond.
    EXPECT_EQ(mEffect->getParameter(mEffect, kParamNumCPs), 1.0f);
    EXPECT_EQ(Text(effGetParamDisplay, kParamNumCPs), "5");
}

TEST_F(VeltranePlugin, ImpulsesComeOut768LateAtEveryHostBufferSize)
{
    // Block size 256 here, while the chunks below run from 1 to 509 samples, so chunks and blocks
    // rarely line up.
    Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effSetBlockSize, 0, 256);
    // Mains on comes last, after rate, block size and program are set.
    Dispatch(effSetProgram, 0, 6); // blank: no point, both channels at half gain
    Dispatch(effMainsChanged, 0, 1);
    const int length = 4096;
    std::vector<float> inL(length, 0.0f), inR(length, 0.0f), outL(length), outR(length);
    inL[10] = 1.0f;
    inR[1000] = -1.0f;
    // Chunk sizes follow chunk = chunk*3 % 509 + 1: 1, 4, 13, 40, 121, 364, 75, and so on.
    for (int done = 0, chunk = 1; done < length; done += chunk, chunk = chunk * 3 % 509 + 1)
    {
        // The last chunk is cut short so that no call reads past the 4096 samples.
        if (chunk > length - done)
            chunk = length - done;
        float* in[2] = {inL.data() + done, inR.data() + done};
        float* out[2] = {outL.data() + done, outR.data() + done};
        mEffect->processReplacing(mEffect, in, out, chunk);
    }
    // Index of the largest magnitude; on ties the first one wins.
    auto peak = [](const std::vector<float>& inSignal)
    {
        size_t at = 0;
        for (size_t i = 0; i < inSignal.size(); ++i)
            if (std::fabs(inSignal[i]) > std::fabs(inSignal[at]))
                at = i;
        return at;
    };
    EXPECT_EQ(peak(outL), 10u + 768u);
    EXPECT_EQ(peak(outR), 1000u + 768u);
    // The blank program passes each channel at half gain, so the delayed impulse is near 0.5.
    EXPECT_NEAR(outL[778], 0.5f, 0.05f);
    Dispatch(effMainsChanged, 0, 0);
}

} // namespace
