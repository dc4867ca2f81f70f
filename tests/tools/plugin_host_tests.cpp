// The loader library other tools share: where the plug-in's calls to the
// host go, and what loading and unloading send it.
#include "PluginHost.h"
#include "testeffect_spy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace testeffect;

class RecordingHost : public vsthost::PluginHost
{
public:
    std::vector<VstInt32> mOpcodes;
    std::vector<VstInt32> mSpyCalls;

protected:
    VstIntPtr hostCallback(VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr inValue, void* inPtr,
                           float inOpt) override
    {
        mOpcodes.push_back(inOpcode);
        if (inOpcode == audioMasterVendorSpecific)
            mSpyCalls.push_back(inIndex);
        return PluginHost::hostCallback(inOpcode, inIndex, inValue, inPtr, inOpt);
    }
};

TEST(PluginHost, CallsFromThePluginReachItsHostDuringAndAfterLoading)
{
    RecordingHost host;
    std::string error;
    ASSERT_TRUE(host.load(TEST_PLUGIN_PATH, error)) << error;
    // VSTPluginMain asks the version before there is a record to tell hosts apart.
    ASSERT_FALSE(host.mOpcodes.empty());
    EXPECT_EQ(host.mOpcodes[0], audioMasterVersion);

    host.open();
    host.setSampleRate(48000.0);
    host.setBlockSize(128);
    host.resume();
    EXPECT_EQ(host.mSpyCalls,
              (std::vector<VstInt32>{kSpyOpen, kSpySetSampleRate, kSpySetBlockSize, kSpyResume}));

    // Unloading a running plug-in suspends it before it is closed and deleted.
    host.mSpyCalls.clear();
    host.unload();
    EXPECT_FALSE(host.isLoaded());
    EXPECT_EQ(host.mSpyCalls, (std::vector<VstInt32>{kSpySuspend, kSpyClose, kSpyDestroyed}));
}

TEST(PluginHost, ReadingProgramNamesKeepsTheCurrentProgram)
{
    vsthost::PluginHost host;
    std::string error;
    ASSERT_TRUE(host.load(TEST_PLUGIN_PATH, error)) << error;
    host.setProgram(1);
    EXPECT_EQ(host.programNames(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(host.getProgram(), 1);
}

TEST(PluginHost, AFailedLoadLeavesNothingLoaded)
{
    vsthost::PluginHost host;
    std::string error;
    ASSERT_TRUE(host.load(TEST_PLUGIN_PATH, error)) << error;
    EXPECT_FALSE(host.load(REFUSING_PLUGIN_PATH, error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    EXPECT_FALSE(host.isLoaded());
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    EXPECT_EQ(host.effectName(), "");
}

} // namespace
