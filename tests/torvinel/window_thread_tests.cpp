// The window against the other threads a host runs: a parameter and program
// storm and the audio thread, while the window's thread opens, idles, draws
// and closes the window again and again.
#include "Knob.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

using namespace torvinelwindow;

TEST(WindowThreads, StormOfParametersAndProgramsWhileTheWindowComesAndGoes)
{
    BaseDLLEdit effect(RecordingHost);
    effect.setSampleRate(44100.0f);
    effect.setBlockSize(256);
    effect.resume();
    Editor* window = effect.GetEditor();
    std::atomic<bool> stop{false};
    std::atomic<int> storms{0};

    std::thread audio(
        [&]
        {
            std::vector<float> inL(256, 0.25f), inR(256, -0.25f), outL(256), outR(256);
            float* ins[2] = {inL.data(), inR.data()};
            float* outs[2] = {outL.data(), outR.data()};
            while (!stop.load())
                effect.processReplacing(ins, outs, 256);
        });
    std::thread automation(
        [&]
        {
            for (int i = 0; !stop.load(); ++i)
            {
                // Render level and groove count stay put, so that the audio
                // thread is not rebuilding its frames all the time.
                const int index = 2 + i % 7;
                effect.setParameter(index, static_cast<float>(i % 101) / 100.0f);
                if (i % 64 == 0)
                    effect.setProgram((i / 64) % kNumPrograms);
                storms.fetch_add(1);
            }
        });

    for (int round = 0; round < 25; ++round)
    {
        ASSERT_TRUE(window->open(nullptr));
        for (int i = 0; i < 8; ++i)
        {
            window->idle();
            window->getFrame()->dispatchIdle();
            window->getFrame()->updateNow();
        }
        window->close();
    }
    // The storm reached the window while it was open.
    while (storms.load() < 1000)
        std::this_thread::yield();
    stop = true;
    automation.join();
    audio.join();

    // Afterwards the window shows what the effect holds.
    ASSERT_TRUE(window->open(nullptr));
    for (int i = 0; i < Editor::kNumKnobs; ++i)
        EXPECT_EQ(window->GetKnob(i)->getValue(), effect.getParameter(i + 1)) << i;
    EXPECT_EQ(window->GetWetSlider()->getValue(), effect.getParameter(kWetOutLvl));
    window->close();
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
