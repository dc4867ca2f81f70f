// A frame without a window: children in order over the background, the
// redraw of dirty views at idle, invalid, and idle time for the views that
// ask for it.
#include "PixelProbe.h"
#include "TestViews.h"

#include <gtest/gtest.h>

namespace
{

using Clock = std::chrono::steady_clock;
const CColor kRed = MakeCColor(255, 0, 0);

// A 60 by 40 frame with no window and no background; idle() moves a private clock forward by 1 ms
// and idles the frame at that time, so the test controls time instead of the wall clock.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override { mFrame = new CFrame(CRect(0, 0, 60, 40), nullptr, nullptr); }
    void TearDown() override { mFrame->forget(); }
    CColor at(int inX, int inY) { return PixelAt(mFrame->getPicture(), inX, inY); }
    void idle()
    {
        mNow += std::chrono::milliseconds(1);
        mFrame->idleAt(mNow);
    }

    CFrame* mFrame = nullptr;
    Clock::time_point mNow = Clock::now();
};

TEST_F(FrameTest, LaterChildrenLieOnTopAndRemovalShowsWhatWasBelow)
{
    // The views overlap over 10..30: (5,5) lies in below only and (20,20) in both, so the later
    // child must win there; after removal (35,35), which only above covered, falls back to black.
    TestView* below = new TestView(CRect(0, 0, 30, 30), kRed);
    TestView* above = new TestView(CRect(10, 10, 40, 40), kGreenCColor);
    mFrame->addView(below);
    mFrame->addView(above);
    idle();
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(20, 20), kGreenCColor);
    EXPECT_EQ(at(50, 5), kBlackCColor); // no background picture: black
    mFrame->removeView(above);
    idle();
    EXPECT_EQ(at(20, 20), kRed);
    EXPECT_EQ(at(35, 35), kBlackCColor);
}

TEST_F(FrameTest, BackgroundPictureIsDrawnUnderTheChildren)
{
    // A picture painted blue all over; it is born with one reference, the frame adds its own, and
    // the forget below leaves the frame's reference only.
    CBitmap* back = new CBitmap(60, 40);
    cairo_t* cr = cairo_create(back->getSurface());
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    mFrame->setBackground(back);
    back->forget(); // the frame keeps its own reference
    mFrame->addView(new TestView(CRect(0, 0, 10, 10), kRed));
    idle();
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(30, 30), kBlueCColor);
}

TEST_F(FrameTest, DirtyViewsAreRedrawnAtIdleOnly)
{
    TestView* view = new TestView(CRect(0, 0, 10, 10), kRed);
    mFrame->addView(view);
    idle();
    // The newly added view is drawn at the first idle and at no idle after, until something marks
    // it again.
    ASSERT_EQ(view->mDraws, 1);
    idle();
    EXPECT_EQ(view->mDraws, 1) << "a clean view is not drawn again";
    view->mColour = kWhiteCColor;
    view->setDirty();
    EXPECT_EQ(at(5, 5), kRed) << "setDirty only marks";
    idle();
    EXPECT_EQ(view->mDraws, 2);
    EXPECT_EQ(at(5, 5), kWhiteCColor);
    EXPECT_FALSE(view->isDirty());
}

TEST_F(FrameTest, RedrawingOneViewRepaintsWhatLiesAroundIt)
{
    // A view that paints only part of its area must not leave old pixels.
    TestView* under = new TestView(CRect(0, 0, 20, 20), kRed);
    TestView* over = new TestView(CRect(5, 5, 15, 15), kGreenCColor);
    mFrame->addView(under);
    mFrame->addView(over);
    idle();
    // Moving over leaves its old area (10,10) to be repainted by under in red, while its new place
    // (35,10) shows green.
    over->setViewSize(CRect(30, 5, 40, 15));
    idle();
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(35, 10), kGreenCColor);
}

TEST_F(FrameTest, InvalidRedrawsAtOnceOnTheFramesThread)
{
    TestView* view = new TestView(CRect(0, 0, 10, 10), kRed);
    mFrame->addView(view);
    idle();
    view->mColour = kWhiteCColor;
    view->invalid();
    // Unlike setDirty, invalid draws at once: the draw count goes from 1 to 2 and the pixel
    // changes before any idle.
    EXPECT_EQ(view->mDraws, 2);
    EXPECT_EQ(at(5, 5), kWhiteCColor);
}

TEST_F(FrameTest, ControlIsDirtyWhileItsValueDiffersFromTheOneItDrew)
{
    CControl* control = new CControl(CRect(0, 0, 10, 10));
    mFrame->addView(control);
    idle();
    EXPECT_FALSE(control->isDirty());
    // The control counts as dirty while the value it was last drawn with differs from its current
    // value, so after the idle redraw the same 0.5 again leaves it clean.
    control->setValue(0.5f);
    EXPECT_TRUE(control->isDirty());
    idle();
    EXPECT_FALSE(control->isDirty());
    control->setValue(0.5f);
    EXPECT_FALSE(control->isDirty()) << "the same value again changes nothing";
}

TEST_F(FrameTest, CheckUpdateDecidesWhetherAViewTakesPartInARedraw)
{
    class Corner : public TestView
    {
    public:
        using TestView::TestView;
        // Only redrawn for areas that touch its top-left corner cell.
        bool checkUpdate(const CRect& inRect) const override
        {
            // The frame asks the view about each redrawn area: (30,30)-(40,40) misses the cell and
            // is painted without the view, while (5,5)-(8,8) meets the cell only at its corner and
            // still counts.
            return CRect(0, 0, 5, 5).rectOverlap(inRect);
        }
    };
    Corner* corner = new Corner(CRect(0, 0, 60, 40), kRed);
    mFrame->addView(corner);
    idle();
    int draws = corner->mDraws;
    mFrame->invalidateArea(CRect(30, 30, 40, 40));
    idle();
    EXPECT_EQ(corner->mDraws, draws);
    EXPECT_EQ(at(35, 35), kBlackCColor) << "the area was repainted without it";
    mFrame->invalidateArea(CRect(5, 5, 8, 8)); // touching counts
    idle();
    EXPECT_EQ(corner->mDraws, draws + 1);
}

TEST_F(FrameTest, IdleTimeEvery33MillisecondsWhileAttached)
{
    TestView* wants = new TestView(CRect(0, 0, 10, 10), kRed);
    wants->setWantsIdle(true);
    TestView* quiet = new TestView(CRect(0, 0, 10, 10), kRed);
    mFrame->addView(wants);
    mFrame->addView(quiet);
    // Trace: the first call gives one idle, +20 ms gives none, and +33 ms gives the second, so the
    // period is 33 ms with the bound included; quiet never asked and gets none.
    const Clock::time_point start = Clock::now() + std::chrono::seconds(1);
    mFrame->idleAt(start);
    EXPECT_EQ(wants->mIdles, 1);
    mFrame->idleAt(start + std::chrono::milliseconds(20));
    EXPECT_EQ(wants->mIdles, 1);
    mFrame->idleAt(start + std::chrono::milliseconds(33));
    EXPECT_EQ(wants->mIdles, 2);
    EXPECT_EQ(quiet->mIdles, 0);
    // Removed without release, so the view outlives the frame's list and the test drops its last
    // reference at the end.
    mFrame->removeView(wants, false);
    mFrame->idleAt(start + std::chrono::milliseconds(100));
    EXPECT_EQ(wants->mIdles, 2) << "a detached view gets no idle time";
    wants->forget();
}

TEST_F(FrameTest, AViewThatRemovesItselfInOnIdleIsSafe)
{
    class Leaver : public TestView
    {
    public:
        using TestView::TestView;
        // The view leaves the child list while the frame is handing out idle time; the frame must
        // go on to the next child, shown by after still getting its idle and one child remaining.
        void onIdle() override { getFrame()->removeView(this); }
    };
    Leaver* leaver = new Leaver(CRect(0, 0, 10, 10), kRed);
    leaver->setWantsIdle(true);
    TestView* after = new TestView(CRect(0, 0, 10, 10), kRed);
    after->setWantsIdle(true);
    mFrame->addView(leaver);
    mFrame->addView(after);
    mFrame->dispatchIdle();
    EXPECT_EQ(mFrame->getNbViews(), 1);
    EXPECT_EQ(after->mIdles, 1);
}

} // namespace
