/*
 * Keeps the frame's children, its list of invalid rectangles and its mouse bookkeeping, and drives
 * them from idleAt. Each call processes window events first, then gives idle time at most once per
 * interval, then runs updateNow. updateNow adds the dirty views to the invalid list, composes each
 * rectangle into the off-screen picture and passes the list to the platform to copy to the window.
 * Every walk over children uses a remembered snapshot and checks getFrame again, so handlers may
 * add or remove views during the walk. Mouse state lives in mMouseDownView (the one view holding a
 * press), mMouseViews (the views under the pointer) and mModalView; takeMouseFrom drops a view
 * from these before telling it.
 */
#include "CFrame.h"

#include "CBitmap.h"
#include "CFramePlatform.h"
#include "COffscreenContext.h"

#include <algorithm>
#include <cstring>

namespace
{
// This is the minimum gap between two dispatchIdle calls; at 33 ms that allows about 30 idle
// rounds a second at most.
const std::chrono::milliseconds kIdleInterval(33);
// Above this many separate rectangles, invalidateArea collapses the list into their bounding box,
// so one update composes at most this many areas.
const size_t kMaxInvalidRects = 16;

// Overlap with some area in common (touching edges do not merge).
bool sharesArea(const CRect& inA, const CRect& inB)
{
    // The comparisons are strict: (0,0,10,10) and (10,0,20,10) give inB.left 10 < inA.right 10,
    // which is false, so they stay two entries.
    return inA.left < inB.right && inB.left < inA.right && inA.top < inB.bottom &&
           inB.top < inA.bottom;
}
} // namespace

CFrame::CFrame(const CRect& inSize, void* inSystemWindow, VSTGUIEditorInterface* inEditor)
    : CView(inSize), mEditor(inEditor), mOwnerThread(std::this_thread::get_id())
{
    mPicture = COffscreenContext::create(nullptr, inSize.getWidth(), inSize.getHeight());
    // This is one interval in the past, so inNow - mLastIdle >= kIdleInterval already holds at the
    // first idleAt.
    mLastIdle = std::chrono::steady_clock::now() - kIdleInterval;
    // The whole frame starts invalid, so the first updateNow composes and shows all of it.
    invalidateArea(CRect(0, 0, inSize.getWidth(), inSize.getHeight()));
    // A null system window, or a failed create, leaves mPlatform empty: the frame then only draws
    // into mPicture, and the mouse queries fall back to the stored state. Without a picture the
    // window is asked for size 0, which create turns into one pixel.
    if (inSystemWindow)
        mPlatform = CFramePlatform::create(this, reinterpret_cast<uintptr_t>(inSystemWindow),
                                           static_cast<int>(mPicture ? mPicture->getWidth() : 0),
                                           static_cast<int>(mPicture ? mPicture->getHeight() : 0));
}

CFrame::~CFrame()
{
    // Each view leaves while it still has its frame: a gesture in progress
    // ends (and with it a control's edit, which reaches the host) and the
    // views under the mouse hear it leave.
    setModalView(nullptr);
    removeAll(true);
    mPlatform.reset();
    // The picture is released after the platform; it can be null if it could not be created.
    if (mPicture)
        mPicture->forget();
}

bool CFrame::isTypeOf(const char* inName) const
{
    // A null name skips strcmp and goes to CView::isTypeOf.
    return (inName && std::strcmp(inName, "CFrame") == 0) || CView::isTypeOf(inName);
}

bool CFrame::isOwnerThread() const
{
    return std::this_thread::get_id() == mOwnerThread;
}

unsigned long CFrame::getWindowId() const
{
    return mPlatform ? mPlatform->getWindow() : 0;
}

// Children ------------------------------------------------------------------

bool CFrame::addView(CView* inView)
{
    // Refusing null, the frame itself and a view already listed keeps each view in mChildren at
    // most once. On refusal the view is not remembered or released.
    if (!inView || inView == this || isChild(inView))
        return false;
    // The view is appended last, so it is drawn on top and hit-tested first.
    mChildren.push_back(inView);
    inView->attached(this);
    invalidateArea(inView->getViewSize());
    return true;
}

bool CFrame::removeView(CView* inView, bool inWithForget)
{
    auto it = std::find(mChildren.begin(), mChildren.end(), inView);
    if (it == mChildren.end())
        return false;
    // Out of the list first: the view's handlers below may change the
    // frame's children, this view's removal included.
    mChildren.erase(it);
    // The view loses the mouse (cancel or exited) before removed tells it it has left, while its
    // frame is still set.
    takeMouseFrom(inView);
    invalidateArea(inView->getViewSize());
    inView->removed(this);
    // forget comes after every other call on the view, since it may release the view.
    if (inWithForget)
        inView->forget();
    return true;
}

bool CFrame::removeAll(bool inWithForget)
{
    // Taking the current front each time, rather than iterating, copes with removal handlers that
    // change the list.
    while (!mChildren.empty())
        removeView(mChildren.front(), inWithForget);
    return true;
}

bool CFrame::isChild(CView* inView) const
{
    return std::find(mChildren.begin(), mChildren.end(), inView) != mChildren.end();
}

CView* CFrame::getView(int32_t inIndex) const
{
    // Out-of-range indexes, negative ones included, give null; with 3 children, index 3 gives
    // null.
    return inIndex >= 0 && inIndex < getNbViews() ? mChildren[inIndex] : nullptr;
}

void CFrame::setModalView(CView* inView)
{
    // Setting the same view again does nothing, so the view is not remembered twice.
    if (inView == mModalView)
        return;
    CView* old = mModalView;
    // The field is cleared before the old view hears anything. A setModalView(nullptr) made from
    // its handlers then returns at once instead of releasing it a second time.
    mModalView = nullptr;
    if (old)
    {
        takeMouseFrom(old);
        invalidateArea(old->getViewSize());
        old->removed(this);
        // This forget pairs with the remember taken when the view was set.
        old->forget();
    }
    if (inView)
    {
        inView->remember();
        mModalView = inView;
        inView->attached(this);
        invalidateArea(inView->getViewSize());
    }
}

void CFrame::setBackground(CBitmap* inBackground)
{
    CView::setBackground(inBackground);
    // The whole frame is invalidated because the new picture may differ anywhere, including beyond
    // the old picture's size.
    invalidateArea(CRect(0, 0, size.getWidth(), size.getHeight()));
}

std::vector<CView*> CFrame::snapshotChildren() const
{
    // Handlers may add or remove views (a help page hides a group); the
    // walk keeps each view alive and skips the ones that left meanwhile.
    std::vector<CView*> views(mChildren);
    // Each remember here is matched by a forget in releaseSnapshot; callers walk this copy, never
    // mChildren.
    for (CView* view : views)
        view->remember();
    return views;
}

void CFrame::releaseSnapshot(std::vector<CView*>& inViews) const
{
    // Every entry is forgotten, including extra ones a caller remembered and appended, as drawRect
    // does with the modal view.
    for (CView* view : inViews)
        view->forget();
    inViews.clear();
}

// Drawing -------------------------------------------------------------------

void CFrame::invalidateArea(const CRect& inRect)
{
    CRect r(inRect);
    // normalize puts left before right and top before bottom, so a rectangle given backwards is
    // still bounded correctly.
    r.normalize();
    r.bound(CRect(0, 0, size.getWidth(), size.getHeight()));
    if (r.isEmpty())
        return;
    // Merge with every rectangle it shares area with, until none is left.
    bool merged = true;
    // Merges can chain. With (0,0,10,10) and (20,0,30,10) listed, adding (5,0,25,10) swallows the
    // first; the grown rectangle then swallows the second, leaving one entry (0,0,30,10). The scan
    // restarts after each erase because the indexes shift.
    while (merged)
    {
        merged = false;
        for (size_t i = 0; i < mInvalid.size(); ++i)
        {
            if (sharesArea(mInvalid[i], r))
            {
                r.unite(mInvalid[i]);
                mInvalid.erase(mInvalid.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
        }
    }
    mInvalid.push_back(r);
    // Past the cap, the list becomes a single bounding rectangle, which may also cover pixels that
    // were not invalid.
    if (mInvalid.size() > kMaxInvalidRects)
    {
        CRect all = mInvalid.front();
        for (const CRect& each : mInvalid)
            all.unite(each);
        mInvalid.assign(1, all);
    }
}

void CFrame::collectDirty()
{
    // Hidden children are skipped, while the modal view is checked without a visibility test.
    for (CView* view : mChildren)
        if (view->isVisible() && view->isDirty())
            invalidateArea(view->getViewSize());
    if (mModalView && mModalView->isDirty())
        invalidateArea(mModalView->getViewSize());
}

void CFrame::draw(CDrawContext* inContext)
{
    drawRect(inContext, CRect(0, 0, size.getWidth(), size.getHeight()));
}

void CFrame::drawRect(CDrawContext* inContext, const CRect& inUpdateRect)
{
    if (!inContext)
        return;
    // The update area is clamped to the frame; an empty area, or one wholly outside the frame,
    // draws nothing.
    CRect area(inUpdateRect);
    area.bound(CRect(0, 0, size.getWidth(), size.getHeight()));
    if (area.isEmpty())
        return;
    // The caller's clip is saved and restored at the end, whatever clips the views set in between.
    CRect oldClip;
    inContext->getClipRect(oldClip);
    inContext->setClipRect(area);
    // Black where the background picture does not reach.
    inContext->setFillColor(kBlackCColor);
    inContext->drawRect(area, kDrawFilled);
    if (CBitmap* back = getBackground())
        back->draw(inContext, CRect(0, 0, back->getWidth(), back->getHeight()));
    // The modal view is remembered and appended last, so it is drawn over all children and
    // released together with the snapshot.
    std::vector<CView*> views = snapshotChildren();
    if (mModalView)
    {
        mModalView->remember();
        views.push_back(mModalView);
    }
    for (CView* view : views)
    {
        // A view is skipped if it left the frame while an earlier view was drawing, if it is
        // hidden, or if checkUpdate rejects this area.
        if (view->getFrame() != this || !view->isVisible() || !view->checkUpdate(area))
            continue;
        // The clip is the view's own rectangle within the area, but the view's drawRect still
        // receives the whole area.
        CRect clip(view->getViewSize());
        clip.normalize();
        clip.bound(area);
        inContext->setClipRect(clip);
        view->drawRect(inContext, area);
    }
    releaseSnapshot(views);
    inContext->setClipRect(oldClip);
}

void CFrame::composeArea(const CRect& inRect)
{
    drawRect(mPicture, inRect);
}

void CFrame::updateNow()
{
    // mDrawing makes a nested updateNow, such as one from inside a view's draw, return at once.
    // Without a picture, the invalid areas stay queued.
    if (mDrawing || !mPicture)
        return;
    mDrawing = true;
    collectDirty();
    std::vector<CRect> areas;
    // The list is swapped out first, so invalidateArea calls made while composing go into a fresh
    // mInvalid for the next update.
    areas.swap(mInvalid);
    for (const CRect& area : areas)
        composeArea(area);
    // Flushing finishes pending cairo drawing on the picture before the platform reads from it.
    cairo_surface_flush(mPicture->getSurface());
    if (mPlatform && !areas.empty())
        mPlatform->show(areas);
    mDrawing = false;
}

// Idle ----------------------------------------------------------------------

void CFrame::idle()
{
    idleAt(std::chrono::steady_clock::now());
}

void CFrame::idleAt(std::chrono::steady_clock::time_point inNow)
{
    // Events run first, so exposures and moves they cause are drawn in this same round. For
    // example, with the last idle at 100 ms, a call at 120 ms skips idle (20 < 33) and a call at
    // 133 ms dispatches it (33 >= 33); updateNow runs on both calls.
    if (mPlatform)
        mPlatform->processEvents();
    if (inNow - mLastIdle >= kIdleInterval)
    {
        // The interval counts from this call, so after a long gap the next dispatch is again a
        // full interval away rather than due at once.
        mLastIdle = inNow;
        dispatchIdle();
    }
    updateNow();
}

void CFrame::dispatchIdle()
{
    // Only children get idle time; the modal view is not in the snapshot.
    std::vector<CView*> views = snapshotChildren();
    for (CView* view : views)
        if (view->getFrame() == this && view->getWantsIdle())
            view->onIdle();
    releaseSnapshot(views);
}

// Mouse ---------------------------------------------------------------------

void CFrame::setCurrentMouseState(const CPoint& inWhere, const CButtonState& inButtons)
{
    mMouseWhere = inWhere;
    // kDoubleClick belongs to one press, not to the held state that later exits and
    // getCurrentMouseButtons report.
    mMouseButtons = CButtonState(inButtons & ~kDoubleClick);
}

CButtonState CFrame::getCurrentMouseButtons() const
{
    CPoint where;
    CButtonState buttons;
    // The stored state is used when there is no platform, or when the query fails (pointer on
    // another screen, X error).
    if (mPlatform && mPlatform->queryPointer(where, buttons))
        return buttons;
    return mMouseButtons;
}

bool CFrame::getCurrentMouseLocation(CPoint& outWhere) const
{
    CButtonState buttons;
    // With a platform, a failed query gives (0, 0) and false rather than the stored position.
    if (mPlatform)
    {
        if (mPlatform->queryPointer(outWhere, buttons))
            return true;
        outWhere = CPoint(0, 0);
        return false;
    }
    outWhere = mMouseWhere;
    return true;
}

void CFrame::takeMouseFrom(CView* inView)
{
    if (!inView)
        return;
    // Each step lets go of the frame's hold before the view hears of it, so
    // that what the view's handler does to the frame finds nothing stale.
    inView->remember();
    if (mMouseDownView == inView)
    {
        mMouseDownView = nullptr;
        inView->onMouseCancel();
        // This forget pairs with the remember taken when the view got the press.
        inView->forget();
    }
    auto hover = std::find(mMouseViews.begin(), mMouseViews.end(), inView);
    if (hover != mMouseViews.end())
    {
        mMouseViews.erase(hover);
        // The exit carries the modifier bits only, like moves without a press.
        inView->onMouseExited(mMouseWhere, CButtonState(mMouseButtons & kAllModifiers));
        inView->forget();
    }
    inView->forget();
}

CMouseEventResult CFrame::onMouseDown(const CPoint& inWhere, const CButtonState& inButtons)
{
    setCurrentMouseState(inWhere, inButtons);
    // While a modal view is set, it alone gets the press; views beneath cannot take it, even when
    // the modal view declines.
    if (mModalView)
    {
        CView* target = mModalView;
        target->remember();
        CMouseEventResult result = target->onMouseDown(inWhere, inButtons);
        // The view holds the press only if it is still the modal view after its handler and no
        // press is held already. The second remember belongs to that hold and is released by
        // onMouseUp or takeMouseFrom.
        if (result == kMouseEventHandled && mModalView == target && !mMouseDownView)
        {
            target->remember();
            mMouseDownView = target;
        }
        target->forget();
        return result;
    }
    // Another button pressed during a drag shows in the following moves.
    if (mMouseDownView)
        return kMouseEventHandled;
    CMouseEventResult result = kMouseEventNotHandled;
    std::vector<CView*> views = snapshotChildren();
    // The walk runs in reverse, so the last child, which is topmost, is asked first.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
    {
        CView* view = *it;
        if (view->getFrame() != this || !view->isVisible() || !view->getMouseEnabled() ||
            !view->hitTest(inWhere, inButtons))
            continue;
        CMouseEventResult answer = view->onMouseDown(inWhere, inButtons);
        if (answer == kMouseEventNotHandled || answer == kMouseEventNotImplemented)
            continue; // the views below may take it
        // Any other answer, such as kMouseDownEventHandledButDontNeedMovedOrUpEvents, ends the
        // walk without a hold, so later moves still go to the views under the pointer.
        if (answer == kMouseEventHandled && view->getFrame() == this && !mMouseDownView)
        {
            view->remember();
            mMouseDownView = view;
        }
        result = answer;
        break;
    }
    releaseSnapshot(views);
    return result;
}

CMouseEventResult CFrame::onMouseUp(const CPoint& inWhere, const CButtonState& inButtons)
{
    // With left and right held and left released, stillHeld keeps only kRButton, and the release's
    // modifiers are added to it.
    int32_t stillHeld = (mMouseButtons & kAllMouseButtons) & ~(inButtons & kAllMouseButtons);
    setCurrentMouseState(inWhere, CButtonState(stillHeld | (inButtons & kAllModifiers)));
    CView* target = mMouseDownView;
    // The hold is cleared before the view hears the release, so a press or a removal made by its
    // handler finds nothing stale.
    mMouseDownView = nullptr;
    // Without a hold, a modal view still gets the release; remembering it here lets the single
    // forget below serve both cases.
    if (!target && mModalView)
    {
        target = mModalView;
        target->remember();
    }
    if (!target)
        return kMouseEventNotHandled;
    CMouseEventResult result = target->onMouseUp(inWhere, inButtons);
    target->forget();
    return result;
}

CMouseEventResult CFrame::onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons)
{
    CButtonState buttons(inButtons & ~kDoubleClick);
    setCurrentMouseState(inWhere, buttons);
    // A held press takes precedence over the modal view; both of these get the full button state,
    // while other views get only the modifiers.
    CView* captured = mMouseDownView ? mMouseDownView : mModalView;
    if (captured)
    {
        captured->remember();
        CMouseEventResult result = captured->onMouseMoved(inWhere, buttons);
        captured->forget();
        return result;
    }
    return updateMouseViews(inWhere, CButtonState(buttons & kAllModifiers));
}

CMouseEventResult CFrame::onMouseExited(const CPoint& inWhere, const CButtonState& inButtons)
{
    if (mMouseDownView)
        return kMouseEventHandled; // the drag goes on outside the window
    // Every view under the mouse hears exited and is released; the next move rebuilds the list.
    clearMouseViews(inWhere, CButtonState(inButtons & kAllModifiers));
    return kMouseEventHandled;
}

void CFrame::clearMouseViews(const CPoint& inWhere, const CButtonState& inModifiers)
{
    std::vector<CView*> old;
    // The list is swapped out before anyone is notified, so a handler that calls takeMouseFrom
    // finds the view no longer listed.
    old.swap(mMouseViews);
    for (CView* view : old)
    {
        view->onMouseExited(inWhere, inModifiers);
        view->forget();
    }
}

CMouseEventResult CFrame::updateMouseViews(const CPoint& inWhere, const CButtonState& inModifiers)
{
    // The move goes to the views under the mouse, topmost first, until one
    // handles it; those views count as under the mouse for entered and
    // exited.
    std::vector<CView*> views = snapshotChildren();
    std::vector<CView*> hit;
    for (auto it = views.rbegin(); it != views.rend(); ++it)
    {
        CView* view = *it;
        if (view->getFrame() == this && view->isVisible() && view->getMouseEnabled() &&
            view->hitTest(inWhere, inModifiers))
            hit.push_back(view);
    }
    // Views the mouse has left altogether hear of it first.
    std::vector<CView*> keep;
    for (CView* view : mMouseViews)
    {
        if (std::find(hit.begin(), hit.end(), view) == hit.end())
        {
            view->onMouseExited(inWhere, inModifiers);
            view->forget();
        }
        else
        {
            keep.push_back(view);
        }
    }
    mMouseViews.swap(keep);
    std::vector<CView*> reached;
    CMouseEventResult result = kMouseEventNotHandled;
    for (CView* view : hit)
    {
        // A view can leave during an earlier view's entered or moved handler; such a view is
        // skipped.
        if (view->getFrame() != this)
            continue;
        if (std::find(mMouseViews.begin(), mMouseViews.end(), view) == mMouseViews.end())
        {
            view->remember();
            mMouseViews.push_back(view);
            view->onMouseEntered(inWhere, inModifiers);
        }
        reached.push_back(view);
        // A view that left in its own onMouseEntered gets no move; takeMouseFrom has already
        // removed it from mMouseViews.
        if (view->getFrame() != this)
            continue;
        CMouseEventResult answer = view->onMouseMoved(inWhere, inModifiers);
        // Either handled answer ends the walk. With A lying over B and both hit, A handling the
        // move leaves B out of reached, so B hears exited below.
        if (answer == kMouseEventHandled ||
            answer == kMouseDownEventHandledButDontNeedMovedOrUpEvents)
        {
            result = answer;
            break;
        }
    }
    // Views below the one that took the move no longer count as under it.
    std::vector<CView*> still;
    for (CView* view : mMouseViews)
    {
        if (std::find(reached.begin(), reached.end(), view) == reached.end())
        {
            view->onMouseExited(inWhere, inModifiers);
            view->forget();
        }
        else
        {
            still.push_back(view);
        }
    }
    mMouseViews.swap(still);
    releaseSnapshot(views);
    return result;
}

// Editor --------------------------------------------------------------------

void CFrame::beginEdit(int32_t inIndex)
{
    // Without an editor, the edit is dropped.
    if (mEditor)
        mEditor->beginEdit(inIndex);
}

void CFrame::endEdit(int32_t inIndex)
{
    if (mEditor)
        mEditor->endEdit(inIndex);
}
