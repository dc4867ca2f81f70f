// The window against the other threads a host runs: a parameter and program
// storm and the audio thread while the window's thread opens, idles, draws
// and closes the window again and again, and changes posted while it idles.
#include "COptionMenu.h"
#include "EditorStorm.h"
#include "Knob.h"
#include "WindowTestSupport.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

using namespace torvinelwindow;

// The shared storm, in a real X window of a display server of the test's
// own: afterwards every knob, the menu and both sliders show what the
// effect holds.
TEST(WindowThreads, StormOfParametersProgramsAndAudioAroundTheWindow)
{
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(error, "800x600x24")) << error;
    BaseDLLEdit effect(RecordingHost);
    Editor* window = effect.GetEditor();
    brxtest::EditorStorm storm(effect.getAeffect());
    ASSERT_TRUE(storm.Run());
    EXPECT_GE(storm.Changes(), 2000);
    for (int i = 0; i < Editor::kNumKnobs; ++i)
        EXPECT_EQ(window->GetKnob(i)->getValue(), effect.getParameter(i + 1)) << i;
    EXPECT_EQ(window->GetDrySlider()->getValue(), effect.getParameter(kDryOutLvl));
    EXPECT_EQ(window->GetWetSlider()->getValue(), effect.getParameter(kWetOutLvl));
    const float level = effect.getParameter(kRenderLevel);
    if (level < 1.0f)
    {
        EXPECT_EQ(window->GetRenderMenu()->getCurrentIndex(false), static_cast<int>(level * 4.0f));
    }
    storm.CloseWindow();
    EXPECT_EQ(window->getFrame(), nullptr);
}

TEST(WindowThreads, ChangesPostedWhileTheWindowIdlesAllArrive)
{
    OpenWindow w;
    std::atomic<bool> done{false};
    std::thread automation(
        [&]
        {
            for (int i = 0; i <= 1000; ++i)
                w.Effect().setParameter(kRange, static_cast<float>(i) / 1000.0f);
            done = true;
        });
    while (!done.load())
        w.Window().idle();
    automation.join();
    w.Window().idle();
    EXPECT_EQ(w.Window().GetKnob(kRange - 1)->getValue(), 1.0f);
    EXPECT_STREQ(w.Window().GetKnob(kRange - 1)->GetDisplayText(), "48 s/ tones");
}

} // namespace
