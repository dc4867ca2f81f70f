// What each bundle tells a host about itself before any audio: its record
// and its names, met through VSTPluginMain and the dispatcher alone.
#include "LoadedPluginTest.h"
#include "aeffect.h"
#include "testeffect_spy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <ostream>
#include <string>

namespace
{

VstIntPtr HostCallback(AEffect*, VstInt32 inOpcode, VstInt32, VstIntPtr, void*, float)
{
    return inOpcode == audioMasterVersion ? 2400 : 0;
}

struct Identity
{
    const char* mPath;
    VstInt32 mUniqueId;
    VstInt32 mNumPrograms;
    VstInt32 mNumParams;
    // The host aligns each plug-in's output by this many samples.
    VstInt32 mInitialDelay;
    VstInt32 mFlags;
    const char* mEffectName;
    const char* mProductString;
    const char* mVendorString;
};

std::ostream& operator<<(std::ostream& ioStream, const Identity& inIdentity)
{
    return ioStream << inIdentity.mEffectName;
}

class PluginIdentity : public brxtest::LoadedPluginTest,
                       public ::testing::WithParamInterface<Identity>
{
protected:
    void SetUp() override
    {
        // Kept mapped after dlclose: FFTW's planner keeps its caches for the
        // life of the process, and the leak checker must still find them.
        LoadPlugin(GetParam().mPath, HostCallback, RTLD_NODELETE);
    }
    std::string Text(VstInt32 inOpcode)
    {
        char text[256];
        std::memset(text, 0x7f, sizeof(text));
        text[255] = 0;
        Dispatch(inOpcode, 0, 0, text);
        return text;
    }
};

TEST_P(PluginIdentity, RecordAndNamesAreWhatTheHostExpects)
{
    const Identity& expected = GetParam();
    EXPECT_EQ(mEffect->magic, kEffectMagic);
    EXPECT_EQ(mEffect->uniqueID, expected.mUniqueId);
    EXPECT_EQ(mEffect->numInputs, 2);
    EXPECT_EQ(mEffect->numOutputs, 2);
    EXPECT_EQ(mEffect->numPrograms, expected.mNumPrograms);
    EXPECT_EQ(mEffect->numParams, expected.mNumParams);
    EXPECT_EQ(mEffect->initialDelay, expected.mInitialDelay);
    EXPECT_EQ(mEffect->flags, expected.mFlags);
    EXPECT_NE(mEffect->processReplacing, nullptr);
    EXPECT_EQ(mEffect->processDoubleReplacing, nullptr);

    EXPECT_EQ(Text(effGetEffectName), expected.mEffectName);
    EXPECT_EQ(Text(effGetProductString), expected.mProductString);
    EXPECT_EQ(Text(effGetVendorString), expected.mVendorString);
    // No text buffer, no answer; no chunks; every parameter automatable.
    EXPECT_EQ(Dispatch(effGetEffectName, 0, 0, nullptr), 0);
    EXPECT_EQ(Dispatch(effGetChunk, 0, 0, nullptr), 0);
    EXPECT_EQ(Dispatch(effCanBeAutomated, expected.mNumParams - 1), 1);
}

// Every bundle processes in place, is silent in stop and has a window.
constexpr VstInt32 kEffectFlags = effFlagsCanReplacing | effFlagsNoSoundInStop | effFlagsHasEditor;

INSTANTIATE_TEST_SUITE_P(Bundles, PluginIdentity,
                         ::testing::Values(
                             // One block of 512 plus the filters' centre delay of 256.
                             Identity{VELTRANE_PLUGIN_PATH, 0x2D2D2D94, 16, 52, 768, kEffectFlags,
                                      "Veltrane v1.5", "Veltrane v1.5", "BrellixSoundSoftware"},
                             // One whole frame of 1024 at every render level.
                             Identity{TORVINEL_PLUGIN_PATH, 0x2D2D2DF8, 16, 9, 1024, kEffectFlags,
                                      "Torvinel v1.5", "Torvinel v1.5", "BrellixSoundSoftware"},
                             // The layer's own test effect.
                             Identity{TEST_PLUGIN_PATH, testeffect::kUniqueId,
                                      testeffect::kNumPrograms, testeffect::kNumParameters,
                                      testeffect::kLatency, kEffectFlags, "Test Effect",
                                      "Test Product", "Test Vendor"}),
                         [](const ::testing::TestParamInfo<Identity>& inInfo)
                         {
                             std::string name = inInfo.param.mEffectName;
                             return name.substr(0, name.find(' '));
                         });

} // namespace
