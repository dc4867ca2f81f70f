// The frame's mouse rules, driven through its entries as the window
// binding drives them.
#include "TestViews.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

const CColor kRed = MakeCColor(255, 0, 0);
using Kinds = std::vector<std::string>;

// mBelow covers the whole 100 by 100 frame and mAbove, added later, lies on top over 20..60; the
// frame owns both and TearDown releases them with it.
class MouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFrame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
        mBelow = new TestView(CRect(0, 0, 100, 100), kRed);
        mAbove = new TestView(CRect(20, 20, 60, 60), kRed);
        mFrame->addView(mBelow);
        mFrame->addView(mAbove);
    }
    void TearDown() override { mFrame->forget(); }

    CFrame* mFrame = nullptr;
    TestView* mBelow = nullptr;
    TestView* mAbove = nullptr;
};

TEST_F(MouseTest, HandledPressCapturesEveryMoveWithTheFullButtonsAndTheRelease)
{
    // The press at (30,30) hits both views, and the one on top takes it; while captured, moves
    // outside the view still reach it with all their button bits, and mBelow sees nothing.
    mFrame->onMouseDown(CPoint(30, 30), kLButton | kShift);
    EXPECT_EQ(mFrame->getMouseDownView(), mAbove);
    mFrame->onMouseMoved(CPoint(90, 90), kLButton | kShift); // outside the view
    mFrame->onMouseMoved(CPoint(95, 5), kLButton | kRButton);
    mFrame->onMouseUp(CPoint(95, 5), kLButton);
    EXPECT_EQ(mAbove->kinds(), (Kinds{"down", "moved", "moved", "up"}));
    EXPECT_EQ(mAbove->mEvents[1].buttons, kLButton | kShift);
    EXPECT_EQ(mAbove->mEvents[2].buttons, kLButton | kRButton);
    EXPECT_EQ(mAbove->mEvents[2].where, CPoint(95, 5));
    EXPECT_TRUE(mBelow->mEvents.empty());
    EXPECT_EQ(mFrame->getMouseDownView(), nullptr);
}

TEST_F(MouseTest, PressesNotTakenFallThroughToTheViewsBelow)
{
    // Both answers refuse the press, which then reaches mBelow; it becomes the captured view, and
    // the release ends that capture before the next round.
    const CMouseEventResult passOn[] = {kMouseEventNotHandled, kMouseEventNotImplemented};
    for (CMouseEventResult answer : passOn)
    {
        mAbove->mDownAnswer = answer;
        mBelow->mEvents.clear();
        mFrame->onMouseDown(CPoint(30, 30), kLButton);
        EXPECT_EQ(mBelow->kinds(), Kinds{"down"});
        EXPECT_EQ(mFrame->getMouseDownView(), mBelow);
        mFrame->onMouseUp(CPoint(30, 30), kLButton);
    }
}

TEST_F(MouseTest, HandledWithoutFurtherEventsGetsNoMovesNorRelease)
{
    // The view on top takes the press but is not captured, so the move to (90,90) is handled as a
    // plain hover: mBelow is entered and moved with the mouse button removed from the bits.
    mAbove->mDownAnswer = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    mFrame->onMouseDown(CPoint(30, 30), kLButton);
    mFrame->onMouseMoved(CPoint(90, 90), kLButton);
    mFrame->onMouseUp(CPoint(90, 90), kLButton);
    EXPECT_EQ(mAbove->kinds(), Kinds{"down"});
    EXPECT_EQ(mBelow->kinds(), (Kinds{"entered", "moved"}));
    EXPECT_EQ(mBelow->mEvents[1].buttons, 0) << "no press in progress: modifiers only";
}

TEST_F(MouseTest, WithoutAPressMovesCarryTheModifierBitsOnly)
{
    // The kLButton bit is removed because no press is in progress, and mBelow gets neither entered
    // nor moved because mAbove answered the move.
    mFrame->onMouseMoved(CPoint(30, 30), kLButton | kControl | kAlt | kApple | kShift);
    ASSERT_EQ(mAbove->kinds(), (Kinds{"entered", "moved"}));
    EXPECT_EQ(mAbove->mEvents[1].buttons, kControl | kAlt | kApple | kShift);
    EXPECT_TRUE(mBelow->mEvents.empty()) << "the view above took the move";
}

TEST_F(MouseTest, MovesNotTakenGoOnToTheViewsBelow)
{
    // mAbove refuses the move, so it passes on to mBelow, and both views are entered and moved.
    mAbove->mMoveAnswer = kMouseEventNotImplemented;
    mFrame->onMouseMoved(CPoint(30, 30), 0);
    EXPECT_EQ(mAbove->kinds(), (Kinds{"entered", "moved"}));
    EXPECT_EQ(mBelow->kinds(), (Kinds{"entered", "moved"}));
}

TEST_F(MouseTest, EnteredAndExitedFollowTheMouse)
{
    // Trace: at (10,10) only mBelow is hit; at (30,30) mAbove takes the move and mBelow is exited;
    // at (80,80) mAbove is exited at the last point it saw, and mBelow is entered again; leaving
    // the window exits mBelow.
    mFrame->onMouseMoved(CPoint(10, 10), 0);
    mFrame->onMouseMoved(CPoint(30, 30), 0);
    mFrame->onMouseMoved(CPoint(35, 30), kShift);
    mFrame->onMouseMoved(CPoint(80, 80), 0);
    mFrame->onMouseExited(CPoint(120, 80), 0); // the window is left
    EXPECT_EQ(mAbove->kinds(), (Kinds{"entered", "moved", "moved", "exited"}));
    EXPECT_EQ(mAbove->mEvents[3].where, CPoint(80, 80));
    EXPECT_EQ(mBelow->kinds(), (Kinds{"entered", "moved", "exited", "entered", "moved", "exited"}));
}

TEST_F(MouseTest, TheDoubleClickBitReachesThePressOnly)
{
    // The first press carries no double-click bit, the second carries it, and the move after it
    // arrives without it although the binding passed the bit.
    mFrame->onMouseDown(CPoint(30, 30), kLButton);
    mFrame->onMouseUp(CPoint(30, 30), kLButton);
    mFrame->onMouseDown(CPoint(30, 30), kLButton | kDoubleClick);
    mFrame->onMouseMoved(CPoint(31, 30), kLButton | kDoubleClick);
    ASSERT_EQ(mAbove->kinds(), (Kinds{"down", "up", "down", "moved"}));
    EXPECT_FALSE(CButtonState(mAbove->mEvents[0].buttons).isDoubleClick());
    EXPECT_TRUE(CButtonState(mAbove->mEvents[2].buttons).isDoubleClick());
    EXPECT_FALSE(CButtonState(mAbove->mEvents[3].buttons).isDoubleClick());
}

TEST_F(MouseTest, ASecondPressDuringADragShowsInTheFollowingMoves)
{
    // A second button pressed during a capture brings no second down event; the captured view only
    // sees the new button in the moves that follow.
    mFrame->onMouseDown(CPoint(30, 30), kLButton);
    mFrame->onMouseDown(CPoint(30, 30), kLButton | kRButton);
    mFrame->onMouseMoved(CPoint(32, 30), kLButton | kRButton);
    EXPECT_EQ(mAbove->kinds(), (Kinds{"down", "moved"}));
    EXPECT_EQ(mAbove->mEvents[1].buttons, kLButton | kRButton);
}

TEST_F(MouseTest, CurrentButtonsAndLocationFollowTheLastEvent)
{
    // The frame stores the last buttons without the double-click bit; the release clears the left
    // button and keeps shift.
    mFrame->onMouseDown(CPoint(30, 40), kLButton | kShift | kDoubleClick);
    EXPECT_EQ(mFrame->getCurrentMouseButtons(), CButtonState(kLButton | kShift));
    CPoint where;
    EXPECT_TRUE(mFrame->getCurrentMouseLocation(where));
    EXPECT_EQ(where, CPoint(30, 40));
    mFrame->onMouseUp(CPoint(31, 41), kLButton | kShift);
    EXPECT_EQ(mFrame->getCurrentMouseButtons(), CButtonState(kShift));
    // The modifier keys change without a mouse event.
    mFrame->setCurrentMouseState(CPoint(31, 41), kControl);
    EXPECT_EQ(mFrame->getCurrentMouseButtons().getModifierState(), kControl);
}

TEST_F(MouseTest, HiddenAndMouseDisabledViewsAreSkipped)
{
    // First mouse-disabled, then hidden: in both cases the press passes over mAbove to mBelow, and
    // mAbove records nothing.
    mAbove->setMouseEnabled(false);
    mFrame->onMouseDown(CPoint(30, 30), kLButton);
    mFrame->onMouseUp(CPoint(30, 30), kLButton);
    mAbove->setMouseEnabled(true);
    mAbove->setVisible(false);
    mFrame->onMouseDown(CPoint(30, 30), kLButton);
    EXPECT_TRUE(mAbove->mEvents.empty());
    EXPECT_EQ(mBelow->kinds(), (Kinds{"down", "up", "down"}));
}

TEST_F(MouseTest, AViewMayLeaveTheFrameFromItsOwnHandlers)
{
    class Vanishing : public TestView
    {
    public:
        using TestView::TestView;
        // The view is released inside its own handler, so the frame must not touch it after the
        // call returns.
        CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override
        {
            TestView::onMouseDown(inWhere, inButtons);
            getFrame()->removeView(this); // released at once
            return kMouseEventHandled;
        }
    };
    bool deleted = false;
    // Added last, so it lies on top at (5,5); the move first makes it the hovered view before it
    // is pressed.
    mFrame->addView(new Vanishing(CRect(0, 0, 10, 10), kRed, &deleted));
    mFrame->onMouseMoved(CPoint(5, 5), 0);
    EXPECT_EQ(mFrame->onMouseDown(CPoint(5, 5), kLButton), kMouseEventHandled);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(mFrame->getMouseDownView(), nullptr);
    // The view is gone, so these events must reach no capture; the test only requires that they
    // run without harm.
    mFrame->onMouseMoved(CPoint(6, 5), kLButton);
    mFrame->onMouseUp(CPoint(6, 5), kLButton);
}

TEST_F(MouseTest, RemovingTheCapturedViewEndsTheCapture)
{
    mFrame->onMouseDown(CPoint(30, 30), kLButton);
    // Removed without release while it holds the capture: it gets cancelled instead of further
    // moves and an up, and the test releases it, since the frame owns it no longer.
    mFrame->removeView(mAbove, false);
    mFrame->onMouseMoved(CPoint(31, 30), kLButton);
    mFrame->onMouseUp(CPoint(31, 30), kLButton);
    EXPECT_EQ(mAbove->kinds(), (Kinds{"down", "cancelled"}));
    mAbove->forget();
}

TEST(MouseLoss, AViewThatLeavesTheFrameOrIsHiddenLetsGoOfTheMouse)
{
    // Each departure is run both with a press in progress and with the mouse only hovering, eight
    // runs in all.
    struct Departure
    {
        const char* name;
        // May release the frame (and then clears the pointer).
        std::function<void(CFrame*&, CView*)> go;
    };
    const Departure departures[] = {
        {"removed",
         [](CFrame*& ioFrame, CView* inView)
         {
             ioFrame->removeView(inView);
         }},
        {"all removed",
         [](CFrame*& ioFrame, CView*)
         {
             ioFrame->removeAll();
         }},
        {"hidden",
         [](CFrame*&, CView* inView)
         {
             inView->setVisible(false);
         }},
        {"frame closed",
         [](CFrame*& ioFrame, CView*)
         {
             ioFrame->forget();
             ioFrame = nullptr;
         }},
    };
    for (const Departure& departure : departures)
        for (bool dragging : {true, false})
        {
            SCOPED_TRACE(std::string(departure.name) + (dragging ? ", dragging" : ", hovering"));
            CFrame* frame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
            TestView* view = new TestView(CRect(20, 20, 60, 60), kRed);
            // The extra reference keeps the view alive after a departure that releases it, so its
            // events can still be read; the forget at the end drops it.
            view->remember(); // read after it has gone
            frame->addView(view);
            frame->onMouseMoved(CPoint(30, 30), kShift);
            if (dragging)
            {
                frame->onMouseDown(CPoint(30, 30), kLButton | kShift);
                frame->onMouseMoved(CPoint(35, 30), kLButton | kShift);
            }
            // Cleared so that only the events caused by the departure are compared.
            view->mEvents.clear();

            departure.go(frame, view);
            // The gesture ends without a release, then the mouse leaves the
            // view where it was last seen, with the modifier keys only.
            const Kinds expected = dragging ? Kinds{"cancelled", "exited"} : Kinds{"exited"};
            EXPECT_EQ(view->kinds(), expected);
            // The last point seen is (35,30) after the drag move and (30,30) when only hovering;
            // the left button from the press is gone from the bits.
            EXPECT_EQ(view->mEvents.back().where, CPoint(dragging ? 35 : 30, 30));
            EXPECT_EQ(view->mEvents.back().buttons, kShift);
            // Null only after the frame-closed departure, which released the frame itself.
            if (frame)
            {
                EXPECT_EQ(frame->getMouseDownView(), nullptr);
                frame->onMouseMoved(CPoint(36, 30), kLButton);
                frame->onMouseUp(CPoint(36, 30), kLButton);
                EXPECT_EQ(view->kinds(), expected) << "nothing follows";
                frame->forget();
            }
            view->forget();
        }
}

} // namespace
