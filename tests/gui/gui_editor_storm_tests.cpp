// The toolkit's test plug-in, loaded as a host loads it, in the storm a host
// makes around a window: parameters and programs from one thread, audio
// from another, the window opened, idled and closed on the test's own
// thread. Nothing races (ThreadSanitizer watches in CI) and afterwards the
// window shows the effect's final value.
#include "EditorStorm.h"
#include "LoadedPluginTest.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

constexpr VstInt32 kShownValue = 0x73686f77; // the test plug-in's own query

VstIntPtr host(AEffect*, VstInt32 inOpcode, VstInt32, VstIntPtr, void*, float)
{
    return inOpcode == audioMasterVersion ? 2400 : 0;
}

class EditorStormTest : public brxtest::LoadedPluginTest
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(mServer.start(error)) << error;
        LoadPlugin(BRX_GUITESTEFFECT, host);
    }
    float Shown()
    {
        float shown = -2.f;
        Dispatch(effVendorSpecific, kShownValue, 0, &shown);
        return shown;
    }

    XvfbServer mServer;
};

TEST_F(EditorStormTest, TheWindowEndsOnTheEffectsFinalValue)
{
    brxtest::EditorStorm storm(mEffect);
    ASSERT_TRUE(storm.Run());
    EXPECT_GE(storm.Changes(), 2000);
    EXPECT_EQ(Shown(), mEffect->getParameter(mEffect, 0));
    storm.CloseWindow();
    EXPECT_EQ(Shown(), -1.f) << "a closed window keeps no slider";
}

// A window that stays open through a whole storm: every change reaches it
// on its own thread, the last one included.
TEST_F(EditorStormTest, AWindowOpenThroughoutFollowsEveryChange)
{
    brxtest::EditorStormPlan plan;
    plan.mWindowRounds = 0;
    plan.mMinChanges = 20000;
    brxtest::EditorStorm storm(mEffect);
    ASSERT_TRUE(storm.Run(plan));
    EXPECT_EQ(Shown(), mEffect->getParameter(mEffect, 0));
}

#ifdef BRX_SHIPPED_PLUGINS
// The plug-ins we ship, loaded from their bundles, in the same storm; what
// their windows show afterwards their own suites check, with the classes.
class ShippedPluginStorm : public brxtest::LoadedPluginTest,
                           public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(mServer.start(error)) << error;
        LoadPlugin((std::string(BRX_SHIPPED_PLUGINS) + "/" + GetParam() + "/" + GetParam() + ".so")
                       .c_str(),
                   host);
    }

    XvfbServer mServer;
};

TEST_P(ShippedPluginStorm, NoRaceNoCrash)
{
    brxtest::EditorStormPlan plan;
    plan.mWindowRounds = 10;
    brxtest::EditorStorm storm(mEffect);
    ASSERT_TRUE(storm.Run(plan));
    EXPECT_GE(storm.Changes(), plan.mMinChanges);
}

INSTANTIATE_TEST_SUITE_P(Bundles, ShippedPluginStorm, ::testing::Values("veltrane", "torvinel"),
                         [](const ::testing::TestParamInfo<const char*>& inInfo)
                         { return std::string(inInfo.param); });
#endif

} // namespace
