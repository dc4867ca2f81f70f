// A storm around a plug-in's window, as hosts make one: an automation
// thread sets parameters and switches programs as fast as it can, an audio
// thread processes, and the calling thread (the window's thread) opens the
// window in a parent window of its own, idles it (which draws) and closes it
// again, round after round. At the end the window stays open while the
// storm stops, is idled until every change has reached it, and the caller
// checks that it shows the effect's final values.
//
// Works on any AEffect: one loaded from a bundle (LoadedPluginTest) or one
// made in the test program (AudioEffect::getAeffect). Needs an X display
// (XvfbServer). Run it in a test with the ctest label "threads", so that CI
// runs it under ThreadSanitizer.
#pragma once

#include "aeffect.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool) would clash with GoogleTest's names here.
struct _XDisplay;

namespace brxtest
{

struct EditorStormPlan
{
    int mWindowRounds = 20; // openings and closings of the window
    int mIdlesPerRound = 4; // editor idles while it is open
    int mMinChanges = 2000; // parameter changes the storm makes at least
    int mProgramEvery = 64; // a program switch after this many changes (0: none)
    VstInt32 mBlockSize = 256;
    float mSampleRate = 44100.f;
};

class EditorStorm
{
public:
    explicit EditorStorm(AEffect* inEffect);
    // Closes the window if it is still open.
    ~EditorStorm();

    EditorStorm(const EditorStorm&) = delete;
    EditorStorm& operator=(const EditorStorm&) = delete;

    // Runs the storm; returns with the window open and every change shown.
    // A failure (no display, a window that does not open) is reported.
    ::testing::AssertionResult Run(const EditorStormPlan& inPlan = EditorStormPlan());
    void CloseWindow();

    int Changes() const { return mChanges; }

private:
    bool OpenWindow();
    void Idle(int inTimes);

    AEffect* mEffect;
    _XDisplay* mDisplay = nullptr;
    unsigned long mParent = 0; // an X11 window id
    bool mOpen = false;
    int mChanges = 0;
};

} // namespace brxtest
