// Parameter, program and window calls on other threads while the audio
// thread runs. Run under ThreadSanitizer by CI.
#include "BaseDLL.h"
#include "VeltraneTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace
{

TEST(Threads, ParametersAndProgramsWhileAudioRuns)
{
    BaseDLL effect(nullptr);
    effect.setSampleRate(48000.0f);
    effect.resume();
    // Set by the audio thread after its first block; the other threads spin on it before calling.
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::atomic<bool> finite{true};
    // The other threads start once audio runs, so that their calls overlap it.
    auto waitForAudio = [&]
    {
        while (!started.load())
            std::this_thread::yield();
    };

    std::thread audio(
        [&]
        {
            std::vector<float> inL = Noise(256, 1), inR = Noise(256, 2), outL(256), outR(256);
            float* in[2] = {inL.data(), inR.data()};
            float* out[2] = {outL.data(), outR.data()};
            int blocks = 0;
            // Audio keeps running until the other threads are done and at least 50 blocks have
            // run, so a quick finish on their side still leaves audio running.
            while (!done.load() || blocks < 50)
            {
                effect.processReplacing(in, out, 256);
                for (int i = 0; i < 256; ++i)
                    if (!std::isfinite(outL[i]) || !std::isfinite(outR[i]))
                        finite = false;
                ++blocks;
                started = true;
            }
        });

    // The host's parameter thread.
    std::thread host(
        [&]
        {
            waitForAudio();
            for (int i = 0; i < 3000; ++i)
            {
                // Every hundredth call changes program, so 30 changes over the 3000 calls cycle
                // through the programs while parameters change.
                if (i % 100 == 0)
                    effect.setProgram((i / 100) % kNumPrograms);
                const VstInt32 index = (i * 7) % kNumParameters;
                // Values run from 0 to 100/100 = 1.0, so both ends of the range are sent.
                effect.setParameter(index, static_cast<float>((i * 37) % 101) / 100.0f);
            }
        });

    // The window's thread: the graph's editing and the host's getters.
    std::thread window(
        [&]
        {
            waitForAudio();
            char text[64];
            for (int i = 0; i < 2000; ++i)
            {
                // Points are added every third pass and deleted every fifth, so the point count
                // changes while audio reads it.
                if (i % 3 == 0)
                    effect.AddControlPoint();
                if (i % 5 == 0)
                    effect.DeleteControlPoint(i % 5);
                const VstInt32 index = i % kNumParameters;
                (void)effect.getParameter(index);
                effect.getParameterDisplay(index, text);
                effect.getProgramName(text);
                (void)effect.getProgram();
            }
        });

    host.join();
    window.join();
    // done is set only after both callers have joined, so their calls overlap audio from the first
    // to the last.
    done = true;
    audio.join();
    EXPECT_TRUE(finite.load());
}

TEST(Threads, InstancesBuiltTogetherGetTheirPresets)
{
    // Hosts create instances on several threads at once.
    constexpr int kInstances = 4;
    std::unique_ptr<BaseDLL> effects[kInstances];
    std::thread makers[kInstances];
    for (int i = 0; i < kInstances; ++i)
        makers[i] = std::thread([&effects, i] { effects[i] = std::make_unique<BaseDLL>(nullptr); });
    for (std::thread& maker : makers)
        maker.join();
    const char* const names[kNumPresets] = {"Static Shelf", "Converger",      "Sweep",
                                            "Phase Cycle",  "LFO Order Swap", "Crazy"};
    // Every instance must hold all six presets by name, followed by blank programs.
    for (const auto& effect : effects)
        for (int p = 0; p < kNumPrograms; ++p)
            EXPECT_STREQ(effect->GetProgram(p).mName, p < kNumPresets ? names[p] : "blank");
}

} // namespace
