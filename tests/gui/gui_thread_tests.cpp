// The calls other threads may make while the window's thread draws:
// marking views dirty, invalid and a control's setValue.
#include "TestViews.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

// Two tests of calls made from a second thread while the frame's thread idles. In the first,
// invalid() from another thread leaves the draw count alone and marks the view dirty, and the
// frame's next idle draws it. In the second, a control's value and dirty mark change in a loop
// during 200 idles; after the loop stops and one more idle, the control is clean and its value in
// range.
const CColor kRed = MakeCColor(255, 0, 0);

TEST(OtherThreads, InvalidOnlyMarksTheViewForTheNextIdle)
{
    CFrame* frame = new CFrame(CRect(0, 0, 20, 20), nullptr, nullptr);
    TestView* view = new TestView(CRect(0, 0, 10, 10), kRed);
    frame->addView(view);
    frame->idle();
    ASSERT_EQ(view->mDraws, 1);
    std::thread other([view] { view->invalid(); });
    other.join();
    // Still 1 after the join, so the other thread's invalid() drew nothing itself.
    EXPECT_EQ(view->mDraws, 1);
    EXPECT_TRUE(view->isDirty());
    frame->idle();
    EXPECT_EQ(view->mDraws, 2);
    frame->forget();
}

TEST(OtherThreads, SetValueWhileTheFrameRedraws)
{
    CFrame* frame = new CFrame(CRect(0, 0, 20, 20), nullptr, nullptr);
    CControl* control = new CControl(CRect(0, 0, 10, 10));
    frame->addView(control);
    std::atomic<bool> stop{false};
    std::thread automation(
        [&]
        {
            // i cycles 0 to 99, so each value given runs from 0.0 to 0.99, inside the range
            // checked below.
            for (int i = 0; !stop.load(); i = (i + 1) % 100)
            {
                control->setValue(i / 100.f);
                control->setDirty();
            }
        });
    for (int i = 0; i < 200; ++i)
        frame->idle();
    stop = true;
    automation.join();
    // With the writer joined, this idle meets no further setDirty, so it must clear the mark the
    // last loop pass left.
    frame->idle();
    EXPECT_FALSE(control->isDirty());
    EXPECT_GE(control->getValue(), 0.f);
    EXPECT_LE(control->getValue(), 1.f);
    frame->forget();
}

} // namespace
