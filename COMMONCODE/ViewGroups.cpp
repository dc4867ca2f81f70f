/*
 * Each group keeps its views packed at the front of its row of mViews, mCount entries in the order
 * added, and mShown says whether the frame holds them now; adding, removing, showing and hiding
 * touch the frame only for a shown group with a frame.
 */
#include "ViewGroups.h"

#include "CFrame.h"

ViewGroups::ViewGroups(CFrame* inFrame)
    : mFrame(inFrame), mViews{}, mCount{0, 0}, mShown{false, false}
{
}

void ViewGroups::AddView(CView* inView, int32_t inGroup)
{
    if (inView == nullptr || !IsGroup(inGroup) || mCount[inGroup] >= kMaxViews)
        return;
    mViews[inGroup][mCount[inGroup]] = inView;
    if (mShown[inGroup] && mFrame != nullptr)
        mFrame->addView(inView);
    ++mCount[inGroup];
}

void ViewGroups::RemoveView(CView* inView, int32_t inGroup)
{
    if (!IsGroup(inGroup))
        return;
    int32_t index = 0;
    while (index < mCount[inGroup] && mViews[inGroup][index] != inView)
        ++index;
    // Asked of the frame whether or not the group holds the view, so a view
    // the frame holds directly is detached as well.
    if (mShown[inGroup] && mFrame != nullptr && inView != nullptr)
        mFrame->removeView(inView, false);
    if (index == mCount[inGroup])
        return;
    // This closes the gap: with three views and index 0, the views at 1 and 2 move to 0 and 1, the
    // count drops to 2 and slot 2 is cleared.
    for (int32_t i = index + 1; i < mCount[inGroup]; ++i)
        mViews[inGroup][i - 1] = mViews[inGroup][i];
    --mCount[inGroup];
    mViews[inGroup][mCount[inGroup]] = nullptr;
}

void ViewGroups::ShowGroup(int32_t inGroup)
{
    // The shown check keeps a second call from adding every view to the frame twice.
    if (!IsGroup(inGroup) || mShown[inGroup])
        return;
    if (mFrame != nullptr)
        for (int32_t i = 0; i < mCount[inGroup]; ++i)
            mFrame->addView(mViews[inGroup][i]);
    mShown[inGroup] = true;
}

void ViewGroups::HideGroup(int32_t inGroup)
{
    if (!IsGroup(inGroup) || !mShown[inGroup])
        return;
    if (mFrame != nullptr)
        for (int32_t i = 0; i < mCount[inGroup]; ++i)
            mFrame->removeView(mViews[inGroup][i], false);
    mShown[inGroup] = false;
}
