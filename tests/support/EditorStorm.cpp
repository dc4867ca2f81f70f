/*
 * Run sets the effect up and resumes it, starts an audio thread that loops processReplacing and an
 * automation thread that sets parameters and switches programs, and meanwhile opens, idles and
 * closes the editor on the calling thread. Both threads watch one stop flag. The automation thread
 * is joined first, then the window is idled twice more, then the audio thread is joined and the
 * effect suspended. The display and the parent window outlive Run and are freed by the destructor,
 * after the editor is closed.
 */
#include "EditorStorm.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace brxtest
{

namespace
{

// A value in [0, 1] for the n-th change, never the same twice in a row.
float StormValue(int inChange)
{
    // In 64 bits: a long storm counts past where the product fits an int.
    return static_cast<float>((static_cast<int64_t>(inChange) * 7919) % 1000) / 999.f;
}

} // namespace

EditorStorm::EditorStorm(AEffect* inEffect) : mEffect(inEffect) {}

EditorStorm::~EditorStorm()
{
    // The editor is closed before its parent window is destroyed and the display closed, so the
    // plug-in does not keep a window that is already gone.
    CloseWindow();
    if (mDisplay)
    {
        if (mParent)
            XDestroyWindow(mDisplay, mParent);
        XCloseDisplay(mDisplay);
    }
}

bool EditorStorm::OpenWindow()
{
    // The parent's X id travels in the pointer argument of effEditOpen, and a nonzero answer
    // counts as opened.
    mOpen =
        mEffect->dispatcher(mEffect, effEditOpen, 0, 0, reinterpret_cast<void*>(mParent), 0.f) != 0;
    return mOpen;
}

void EditorStorm::CloseWindow()
{
    // mOpen makes effEditClose go out only once for each opening.
    if (!mOpen)
        return;
    mEffect->dispatcher(mEffect, effEditClose, 0, 0, nullptr, 0.f);
    mOpen = false;
}

void EditorStorm::Idle(int inTimes)
{
    for (int i = 0; i < inTimes; ++i)
    {
        mEffect->dispatcher(mEffect, effEditIdle, 0, 0, nullptr, 0.f);
        // XSync flushes what the editor asked of the server and waits for it, so each idle's
        // drawing is done before the next step.
        XSync(mDisplay, False);
    }
}

::testing::AssertionResult EditorStorm::Run(const EditorStormPlan& inPlan)
{
    if (!mEffect || !(mEffect->flags & effFlagsHasEditor))
        return ::testing::AssertionFailure() << "the effect has no editor";
    if (!mDisplay)
        mDisplay = XOpenDisplay(nullptr);
    if (!mDisplay)
        return ::testing::AssertionFailure() << "no X display (start an XvfbServer)";
    ERect* rect = nullptr;
    mEffect->dispatcher(mEffect, effEditGetRect, 0, 0, &rect, 0.f);
    // A missing or empty rectangle gives a size of 1: left 10 and right 10 give width 1, because
    // an X window cannot have zero size.
    const int width = rect && rect->right > rect->left ? rect->right - rect->left : 1;
    const int height = rect && rect->bottom > rect->top ? rect->bottom - rect->top : 1;
    // The parent is made once, so a second Run reuses it.
    if (!mParent)
    {
        mParent = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, width, height, 0,
                                      0, 0);
        XMapWindow(mDisplay, mParent);
        XSync(mDisplay, False);
    }

    mEffect->dispatcher(mEffect, effSetSampleRate, 0, 0, nullptr, inPlan.mSampleRate);
    mEffect->dispatcher(mEffect, effSetBlockSize, 0, inPlan.mBlockSize, nullptr, 0.f);
    // Sample rate and block size are set before the resume, so processing starts with them.
    mEffect->dispatcher(mEffect, effMainsChanged, 0, 1, nullptr, 0.f);

    std::atomic<bool> stop{false};
    std::atomic<int> changes{0};
    std::thread audio(
        [&]
        {
            const size_t n = static_cast<size_t>(inPlan.mBlockSize);
            std::vector<float> inL(n, 0.25f), inR(n, -0.25f), outL(n), outR(n);
            float* ins[2] = {inL.data(), inR.data()};
            float* outs[2] = {outL.data(), outR.data()};
            while (!stop.load(std::memory_order_relaxed))
                mEffect->processReplacing(mEffect, ins, outs, inPlan.mBlockSize);
        });
    std::thread automation(
        [&]
        {
            const int params = mEffect->numParams;
            for (int i = 0; !stop.load(std::memory_order_relaxed); ++i)
            {
                // Change i sets parameter i % params: with 10 parameters, change 23 sets parameter
                // 3 to (23*7919 % 1000)/999 = 137/999.
                if (params > 0)
                    mEffect->setParameter(mEffect, i % params, StormValue(i));
                // With mProgramEvery 64 and 3 programs, change 128 selects program (128/64) % 3 =
                // 2.
                if (inPlan.mProgramEvery > 0 && i % inPlan.mProgramEvery == 0 &&
                    mEffect->numPrograms > 0)
                    mEffect->dispatcher(mEffect, effSetProgram, 0,
                                        (i / inPlan.mProgramEvery) % mEffect->numPrograms, nullptr,
                                        0.f);
                // This is counted even with no parameters, so mMinChanges can still be reached.
                changes.fetch_add(1, std::memory_order_relaxed);
            }
        });

    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // The rounds stop at the first window that does not open.
    for (int round = 0; round < inPlan.mWindowRounds && result; ++round)
    {
        if (!OpenWindow())
            result = ::testing::AssertionFailure() << "the window did not open";
        Idle(inPlan.mIdlesPerRound);
        CloseWindow();
    }
    // The last opening lives through the end of the storm.
    if (result && !OpenWindow())
        result = ::testing::AssertionFailure() << "the window did not open";
    // The wait is skipped after a failure.
    while (result && changes.load() < inPlan.mMinChanges)
        Idle(1);
    stop = true;
    automation.join();
    // Changes the automation made last are still on their way; the window
    // shows them at its next idle.
    Idle(2);
    audio.join();
    // The audio thread has already been joined, so no processReplacing overlaps the suspend.
    mEffect->dispatcher(mEffect, effMainsChanged, 0, 0, nullptr, 0.f);
    mChanges = changes.load();
    return result;
}

} // namespace brxtest
