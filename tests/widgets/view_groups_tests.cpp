// ViewGroups: the order in which views reach the frame, the frame calls made
// and not made, and the fixed capacity of a group.
#include "ViewGroups.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Call = RecordingFrame::Call;

// Builds the record RecordingFrame keeps when inView is attached; tests compare whole vectors of
// these, so both which calls were made and their order must match.
Call Added(CView* inView)
{
    return {true, inView, false};
}
// The matching record for a detach; both builders fix the third field at false, so a recorded call
// with any other value there fails the comparison.
Call Removed(CView* inView)
{
    return {false, inView, false};
}

// Each test gets a fresh frame and group set. Every view comes from MakeView, so TearDown can find
// the ones the frame does not hold.
class ViewGroupsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mFrame = new RecordingFrame(CRect(0, 0, 200, 100));
        // The groups are built on the frame, so the frame has to exist first.
        mGroups = new ViewGroups(mFrame);
    }

    void TearDown() override
    {
        // Teardown runs in reverse: groups first while the frame still lives, then views left
        // outside the frame, then the frame, which releases the children it still holds.
        delete mGroups;
        // Views out of the frame are still ours; the frame releases its own.
        for (CView* view : mViews)
            if (!mFrame->isChild(view))
                view->forget();
        mFrame->forget();
    }

    CView* MakeView()
    {
        // A new view starts with one reference, which the tests expect to see again after a
        // detach; the frame or TearDown drops it.
        CView* view = new CView(CRect(0, 0, 10, 10));
        mViews.push_back(view);
        return view;
    }

    RecordingFrame* mFrame = nullptr;
    ViewGroups* mGroups = nullptr;
    std::vector<CView*> mViews;
};

TEST_F(ViewGroupsTest, AHiddenGroupCollectsViewsAndShowAttachesThemInOrderOnTop)
{
    CView* overlay = MakeView();
    // The overlay is attached directly and first, so the group's views must land after it.
    mFrame->addView(overlay);
    CView* a = MakeView();
    CView* b = MakeView();
    CView* c = MakeView();
    // Clears the overlay's addView so only the group's calls are checked.
    mFrame->mCalls.clear();

    mGroups->AddView(a, 0);
    mGroups->AddView(b, 0);
    mGroups->AddView(c, 0);
    EXPECT_TRUE(mFrame->mCalls.empty());

    mGroups->ShowGroup(0);
    EXPECT_EQ(mFrame->mCalls, (std::vector<Call>{Added(a), Added(b), Added(c)}));
    EXPECT_EQ(mFrame->Children(), (std::vector<CView*>{overlay, a, b, c}));

    // Showing a shown group asks nothing of the frame.
    mFrame->mCalls.clear();
    mGroups->ShowGroup(0);
    EXPECT_TRUE(mFrame->mCalls.empty());

    // A shown group hands a new view to the frame at once.
    CView* d = MakeView();
    mGroups->AddView(d, 0);
    EXPECT_EQ(mFrame->mCalls, (std::vector<Call>{Added(d)}));
}

TEST_F(ViewGroupsTest, HideDetachesWithoutReleasingAndShowBringsBackTheSameViews)
{
    CView* a = MakeView();
    CView* b = MakeView();
    mGroups->AddView(a, 0);
    mGroups->AddView(b, 0);
    mGroups->ShowGroup(0);
    mFrame->mCalls.clear();

    mGroups->HideGroup(0);
    EXPECT_EQ(mFrame->mCalls, (std::vector<Call>{Removed(a), Removed(b)}));
    EXPECT_EQ(mFrame->getNbViews(), 0);
    // One reference left means the frame detached without releasing, so ShowGroup can reattach the
    // same objects.
    EXPECT_EQ(a->getNbReference(), 1);
    EXPECT_EQ(b->getNbReference(), 1);
    EXPECT_FALSE(a->isAttached());

    mFrame->mCalls.clear();
    mGroups->HideGroup(0);
    EXPECT_TRUE(mFrame->mCalls.empty());

    mGroups->ShowGroup(0);
    EXPECT_EQ(mFrame->Children(), (std::vector<CView*>{a, b}));
    EXPECT_TRUE(a->isAttached());
}

TEST_F(ViewGroupsTest, RemovingTheMiddleViewKeepsTheOthersInOrder)
{
    CView* a = MakeView();
    CView* b = MakeView();
    CView* c = MakeView();
    mGroups->AddView(a, 0);
    mGroups->AddView(b, 0);
    mGroups->AddView(c, 0);

    // A hidden group only edits its list.
    mGroups->RemoveView(b, 0);
    EXPECT_TRUE(mFrame->mCalls.empty()); // hidden: the frame is not involved

    mGroups->ShowGroup(0);
    EXPECT_EQ(mFrame->mCalls, (std::vector<Call>{Added(a), Added(c)}));

    // Removed from a shown group: the frame lets go without releasing.
    mFrame->mCalls.clear();
    mGroups->RemoveView(a, 0);
    EXPECT_EQ(mFrame->mCalls, (std::vector<Call>{Removed(a)}));
    EXPECT_EQ(a->getNbReference(), 1);
    mFrame->mCalls.clear();
    mGroups->HideGroup(0);
    EXPECT_EQ(mFrame->mCalls, (std::vector<Call>{Removed(c)}));
}

TEST_F(ViewGroupsTest, RemovingAViewTheGroupDoesNotHoldStillDetachesItFromTheFrame)
{
    CView* direct = MakeView();
    mFrame->addView(direct);
    CView* a = MakeView();
    mGroups->AddView(a, 0);
    mGroups->ShowGroup(0);
    mFrame->mCalls.clear();

    // direct was never added to the group, yet RemoveView still detaches it from the frame and
    // leaves its reference intact.
    mGroups->RemoveView(direct, 0);
    EXPECT_EQ(mFrame->mCalls, (std::vector<Call>{Removed(direct)}));
    EXPECT_FALSE(mFrame->isChild(direct));
    EXPECT_EQ(direct->getNbReference(), 1);

    // The group's list is unchanged.
    mFrame->mCalls.clear();
    mGroups->HideGroup(0);
    mGroups->ShowGroup(0);
    // Only a goes out and back, so the stray removal left the group's list alone.
    EXPECT_EQ(mFrame->mCalls, (std::vector<Call>{Removed(a), Added(a)}));
}

TEST_F(ViewGroupsTest, TheTwoGroupsAreShownAndHiddenApart)
{
    CView* a = MakeView();
    CView* b = MakeView();
    mGroups->AddView(a, 0);
    mGroups->AddView(b, 1);
    mGroups->ShowGroup(1);
    EXPECT_EQ(mFrame->Children(), (std::vector<CView*>{b}));
    mGroups->ShowGroup(0);
    // The group shown later is attached last, so it sits on top of b.
    EXPECT_EQ(mFrame->Children(), (std::vector<CView*>{b, a}));
    mGroups->HideGroup(1);
    EXPECT_EQ(mFrame->Children(), (std::vector<CView*>{a}));

    // Group numbers other than 0 and 1 are ignored.
    mFrame->mCalls.clear();
    // These views stay unattached; mViews tracks them so TearDown releases them.
    mGroups->AddView(MakeView(), 2);
    mGroups->AddView(MakeView(), -1);
    mGroups->ShowGroup(2);
    mGroups->HideGroup(-1);
    mGroups->RemoveView(a, 5);
    EXPECT_TRUE(mFrame->mCalls.empty());
}

TEST_F(ViewGroupsTest, AViewBeyondTheHundredthIsNeitherRecordedNorAttached)
{
    for (int i = 0; i < ViewGroups::kMaxViews; ++i)
        mGroups->AddView(MakeView(), 0);
    CView* extra = MakeView();
    // With the list full, extra is dropped without a frame call.
    mGroups->AddView(extra, 0);

    mGroups->ShowGroup(0);
    EXPECT_EQ(mFrame->getNbViews(), ViewGroups::kMaxViews);
    EXPECT_FALSE(mFrame->isChild(extra));

    mFrame->mCalls.clear();
    // Even with the group shown, adding at capacity neither reaches the frame nor takes a
    // reference.
    mGroups->AddView(extra, 0);
    EXPECT_TRUE(mFrame->mCalls.empty());
    EXPECT_EQ(extra->getNbReference(), 1);

    // Making room lets a view in again.
    mGroups->RemoveView(mViews[0], 0);
    // Removing mViews[0] frees one slot, so extra is recorded and, with the group shown, attached
    // at once as the frame's last child.
    mGroups->AddView(extra, 0);
    EXPECT_TRUE(mFrame->isChild(extra));
    EXPECT_EQ(mFrame->getView(mFrame->getNbViews() - 1), extra);
}
} // namespace
