// Host, window and audio threads at once, as a host drives the effect while
// the user turns knobs. Run under ThreadSanitizer in CI.
#include "TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{

// The audio thread runs 300 blocks and then raises stop. Until then the host thread cycles through
// the parameters and switches program every 50th step, while the window thread reads the values
// the editor draws from.
TEST(Threads, ParameterAndWindowThreadsBesideTheAudioThread)
{
    auto effect = torvineltest::MakeEffect();
    effect->setParameter(kDryOutLvl, 0.6f);
    effect->resume();
    std::atomic<bool> stop{false};
    std::atomic<bool> allFinite{true};

    std::thread audio(
        [&]
        {
            std::vector<float> left(256), right(256), outLeft(256), outRight(256);
            float* ins[2] = {left.data(), right.data()};
            float* outs[2] = {outLeft.data(), outRight.data()};
            for (int block = 0; block < 300; ++block)
            {
                for (int i = 0; i < 256; ++i)
                    left[i] = right[i] = std::sin(0.05f * (block * 256 + i));
                effect->processReplacing(ins, outs, 256);
                for (int i = 0; i < 256; ++i)
                    if (!std::isfinite(outLeft[i]) || !std::isfinite(outRight[i]))
                        allFinite = false;
            }
            stop = true;
        });
    std::thread host(
        [&]
        {
            char text[64];
            for (int i = 0; !stop; ++i)
            {
                const int index = i % kNumParameters;
                // (i·37) % 101 visits 0 to 100 in scattered order; over 100 it spans 0 to 1.
                effect->setParameter(index, static_cast<float>((i * 37) % 101) / 100.0f);
                effect->getParameterDisplay(index, text);
                effect->getParameter(index);
                if (i % 50 == 0)
                    effect->setProgram((i / 50) % kNumPrograms);
                std::this_thread::yield();
            }
        });
    std::thread window(
        [&]
        {
            float sink = 0.0f;
            while (!stop)
            {
                sink += effect->HelixAngle(0.4f) + effect->GrooveFade(0.3f, 0.5f) +
                        effect->GetGroovePhase() + static_cast<float>(effect->GetNumGrooves());
                std::this_thread::yield();
            }
            EXPECT_TRUE(std::isfinite(sink));
        });
    // Audio is joined first; the other two loops end once it has set stop.
    audio.join();
    host.join();
    window.join();
    EXPECT_TRUE(allFinite);

    // Whatever was last stored is what the next block applies.
    std::vector<float> buffer(64);
    float* io[2] = {buffer.data(), buffer.data()};
    // One in-place block applies the last stored render level and groove count.
    effect->processReplacing(io, io, 64);
    EXPECT_EQ(effect->GetOverlapFactor(), OverlapFactorOf(effect->getParameter(kRenderLevel)));
    EXPECT_EQ(effect->GetNumGrooves(), GrooveCountOf(effect->getParameter(kNumGrooves)));
}

} // namespace
