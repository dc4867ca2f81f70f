// The window under a storm: a host thread sets parameters and switches
// programs as fast as it can while the window's thread opens, idles, draws
// and closes the window again and again, and an audio thread processes.
// Run under ThreadSanitizer by CI.
#include "EditorStorm.h"
#include "EditorTestSupport.h"
#include "Helpers.h"
#include "MyValueEdit.h"
#include "PanProgram.h"
#include "PointParamLaws.h"
#include "VeltraneTestSupport.h"
#include "WaveShapeEdit.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

// In a real window: afterwards it shows the effect's final values.
TEST(EditorThreads, AStormAroundTheWindowEndsOnTheEffectsValues)
{
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(error, "1024x768x24")) << error;
    BaseDLLEdit effect(nullptr);
    brxtest::EditorStorm storm(effect.getAeffect());
    ASSERT_TRUE(storm.Run());

    Editor* editor = static_cast<Editor*>(effect.getEditor());
    ASSERT_NE(editor->getFrame(), nullptr);
    const int numCPs = PanProgram::NumCPsFromValue(effect.getParameter(kParamNumCPs));
    EXPECT_EQ(editor->GetGraph()->ReadPositions().numPoints, numCPs);
    EXPECT_FLOAT_EQ(editor->GetShapeEdit()->getValue(), effect.getParameter(kParamInterpShape));
    for (int i = 0; i < kNumControlPoints; ++i)
    {
        EXPECT_EQ(editor->getFrame()->isChild(editor->GetPanel(i)), i < numCPs) << i;
        if (i >= numCPs)
            continue;
        const MyValueEdit* pan =
            static_cast<MyValueEdit*>(editor->GetPanel(i)->GetField(CPParams::kPan));
        char text[kFloatTextSize];
        FloatToText(
            DisplayOfValue(CPParams::kPan, effect.getParameter(PointParamIndex(i, CPParams::kPan))),
            text);
        EXPECT_STREQ(pan->getText(), text) << i;
    }
    storm.CloseWindow();
}

// The graph's own editing on the window's thread during the storm.
TEST(EditorThreads, OpenIdleDrawCloseWhileParametersAndAudioRun)
{
    BaseDLLEdit effect(nullptr);
    effect.setSampleRate(44100.0f);
    effect.resume();
    Editor* editor = static_cast<Editor*>(effect.getEditor());
    std::atomic<bool> done{false};
    std::atomic<int> audioBlocks{0};

    std::thread audio(
        [&]
        {
            std::vector<float> inL = Noise(128, 1), inR = Noise(128, 2), outL(128), outR(128);
            float* in[2] = {inL.data(), inR.data()};
            float* out[2] = {outL.data(), outR.data()};
            while (!done.load())
            {
                effect.processReplacing(in, out, 128);
                ++audioBlocks;
            }
        });

    std::thread host(
        [&]
        {
            for (int i = 0; !done.load(); ++i)
            {
                if (i % 50 == 0)
                    effect.setProgram((i / 50) % kNumPrograms);
                const VstInt32 index = (i * 7) % kNumParameters;
                effect.setParameter(index, static_cast<float>((i * 37) % 101) / 100.0f);
            }
        });

    // The window's thread: this one.
    for (int round = 0; round < 40; ++round)
    {
        editor->open(nullptr);
        CFrame* frame = editor->getFrame();
        for (int i = 0; i < 5; ++i)
        {
            editor->idle();
            frame->dispatchIdle();
            frame->updateNow();
            // The graph's own editing, as a user would click.
            if (round % 4 == 0 && i == 2)
            {
                frame->onMouseDown(CPoint(25, 400), kLButton);
                frame->onMouseUp(CPoint(25, 400), 0);
            }
        }
        editor->close();
    }
    done = true;
    audio.join();
    host.join();
    EXPECT_GT(audioBlocks.load(), 0);
    effect.suspend();
}

} // namespace
