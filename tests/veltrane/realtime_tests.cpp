// The audio path allocates nothing: this binary replaces the allocation
// functions by ones that count what a watched thread asks for.
#include "AllocationFailure.h"
#include "AllocationWatch.h"
#include "BaseDLL.h"
#include "BaseDLLEdit.h"
#include "Editor.h"
#include "VeltraneTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using allocwatch::AllocationWatch;

TEST(Realtime, AudioPathAllocatesNothing)
{
    BaseDLL effect(nullptr);
    std::vector<float> inL = Noise(1500, 1), inR = Noise(1500, 2), outL(1500), outR(1500);
    inL[17] = NAN;
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    // Every way the audio thread can be asked to work: still and moving
    // programs, fresh parameter values, a new rate, buffers short and long.
    const int buffers[] = {1, 64, 511, 512, 1500};
    for (int program : {0, 5, 3, 6})
    {
        effect.setProgram(program);
        for (float rate : {44100.0f, 96000.0f, 12345.0f})
        {
            effect.setSampleRate(rate);
            effect.setParameter(kParamInterpShape, 0.9f);
            long calls = 0;
            for (int buffer : buffers)
            {
                AllocationWatch watch;
                effect.processReplacing(in, out, buffer);
                effect.processReplacing(in, out, buffer);
                calls += watch.calls();
            }
            EXPECT_EQ(calls, 0) << "program " << program << " at " << rate;
        }
    }
}

// With a window that was opened, each call first refreshes its graph's
// cached positions: that, too, allocates nothing, also while the window is
// open and the points move.
TEST(Realtime, TheGraphRefreshAllocatesNothing)
{
    BaseDLLEdit effect(nullptr);
    Editor* editor = static_cast<Editor*>(effect.getEditor());
    editor->open(nullptr);
    std::vector<float> inL = Noise(512, 1), inR = Noise(512, 2), outL(512), outR(512);
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    for (bool open : {true, false})
    {
        effect.setProgram(5);
        effect.processReplacing(in, out, 512);
        AllocationWatch watch;
        for (int i = 0; i < 40; ++i)
        {
            effect.processReplacing(in, out, 512);
            editor->UpdateGraph();
            editor->RedrawGraph();
        }
        EXPECT_EQ(watch.calls(), 0) << (open ? "open" : "closed");
        if (open)
            editor->close();
    }
}

// Memory running out at any allocation of the construction gives the host
// no effect (createEffectInstance answers bad_alloc with null) and never
// stops the program.
TEST(Construction, RunningOutOfMemoryAnywhereThrowsBadAlloc)
{
    EXPECT_GT(allocwatch::AllocationsToBuild<BaseDLLEdit>(audioMasterCallback(nullptr)), 5);
}

} // namespace
