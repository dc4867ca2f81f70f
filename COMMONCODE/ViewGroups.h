#pragma once

// The views of an editor window in two groups, attached to the window's
// frame or detached from it a whole group at a time, without destroying
// them. Group 0 holds the window's ordinary controls; the help overlay
// detaches it while one of its pages covers the window.
//
// Owns no view: while a group is shown the frame holds its views'
// references, while it is hidden the window is responsible for them.
// Calls come one at a time and never while the frame draws.

#include <cstdint>

class CFrame;
class CView;

class ViewGroups
{
public:
    static constexpr int32_t kNumGroups = 2;
    static constexpr int32_t kMaxViews = 100;

    explicit ViewGroups(CFrame* inFrame);

    // Records the view at the end of the group; a shown group hands it to
    // the frame at once. A group holds at most kMaxViews views: a view
    // beyond that is neither recorded nor given to the frame, and stays
    // the caller's.
    void AddView(CView* inView, int32_t inGroup);
    // Takes the view out of the group, keeping the others in order. A shown
    // group has the frame let go of the view (without releasing it) even
    // when the group does not hold it.
    void RemoveView(CView* inView, int32_t inGroup);
    // Attaches every view of a hidden group, in the order recorded, on top
    // of the frame's other children.
    void ShowGroup(int32_t inGroup);
    // Detaches every view of a shown group without releasing them.
    void HideGroup(int32_t inGroup);

    ViewGroups(const ViewGroups&) = delete;
    ViewGroups& operator=(const ViewGroups&) = delete;

protected:
    static bool IsGroup(int32_t inGroup) { return inGroup >= 0 && inGroup < kNumGroups; }

    CFrame* mFrame;
    CView* mViews[kNumGroups][kMaxViews];
    int32_t mCount[kNumGroups];
    bool mShown[kNumGroups];
};
