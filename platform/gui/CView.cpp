/*
 * Implements the base view: it keeps its rectangle, a reference-counted background bitmap, a link
 * to the frame it is attached to, and a dirty mark. The dirty mark is the only state kept atomic
 * for other threads. Redraw requests go through the frame while the view is attached. The frame
 * drives attachment through attached and removed, and drawing through drawRect.
 */
#include "CView.h"

#include "CBitmap.h"
#include "CFrame.h"

#include <cstring>

CView::CView(const CRect& inSize) : size(inSize) {}

// The copy does not take mFrame or mDirty, so it starts unattached and clean; it shares the
// background pointer, so it takes its own reference below, which its destructor's forget balances.
CView::CView(const CView& inOther)
    : CBaseObject(inOther),
      size(inOther.size),
      mBackground(inOther.mBackground),
      mMouseEnabled(inOther.mMouseEnabled),
      mWantsIdle(inOther.mWantsIdle),
      mVisible(inOther.mVisible)
{
    if (mBackground)
        mBackground->remember();
}

CView::~CView()
{
    if (mBackground)
        mBackground->forget();
}

void CView::draw(CDrawContext* inContext)
{
    if (mBackground)
        mBackground->draw(inContext, size);
}

void CView::drawRect(CDrawContext* inContext, const CRect& /*inUpdateRect*/)
{
    draw(inContext);
    // Cleared after drawing, so a view drawn now is not drawn again at the next idle.
    setDirty(false);
}

bool CView::checkUpdate(const CRect& inUpdateRect) const
{
    return size.rectOverlap(inUpdateRect);
}

void CView::setDirty(bool inState)
{
    mDirty.store(inState, std::memory_order_relaxed);
}

bool CView::isDirty() const
{
    return mDirty.load(std::memory_order_relaxed);
}

void CView::invalid()
{
    CFrame* frame = mFrame;
    // Only the owner thread redraws at once; with no frame, the view is only marked dirty.
    if (frame && frame->isOwnerThread())
    {
        frame->invalidateArea(size);
        frame->updateNow();
    }
    else
    {
        // Another thread must not draw: the next idle picks the view up.
        setDirty(true);
    }
}

void CView::invalidRect(const CRect& inRect)
{
    if (mFrame)
        mFrame->invalidateArea(inRect);
}

CMouseEventResult CView::onMouseDown(const CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseUp(const CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseMoved(const CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseEntered(const CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseExited(const CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

bool CView::hitTest(const CPoint& inWhere, const CButtonState&)
{
    return size.pointInside(inWhere);
}

void CView::setViewSize(const CRect& inRect, bool inInvalid)
{
    CRect old = size;
    size = inRect;
    if (inInvalid && mFrame)
    {
        // Both areas are invalidated so that what a move or shrink uncovers is repainted: moving
        // (0,0,10,10) to (20,0,30,10) would otherwise leave the old pixels.
        mFrame->invalidateArea(old);
        mFrame->invalidateArea(size);
    }
}

void CView::setVisible(bool inVisible)
{
    // An unchanged state returns early, so the mouse is not taken away and the area is not redrawn
    // for nothing.
    if (mVisible == inVisible)
        return;
    mVisible = inVisible;
    if (!mFrame)
        return;
    // A hidden view takes no more mouse events: it lets go of the mouse.
    if (!inVisible)
        mFrame->takeMouseFrom(this);
    mFrame->invalidateArea(size);
}

void CView::setBackground(CBitmap* inBackground)
{
    // Remembering before forgetting keeps the count above zero when the bitmap set is the one
    // already held.
    if (inBackground)
        inBackground->remember();
    if (mBackground)
        mBackground->forget();
    mBackground = inBackground;
    setDirty(true);
}

bool CView::attached(CFrame* inFrame)
{
    mFrame = inFrame;
    return true;
}

bool CView::removed(CFrame* /*inFrame*/)
{
    mFrame = nullptr;
    return true;
}

bool CView::isTypeOf(const char* inName) const
{
    // Answers for its own name and otherwise defers to the base's check.
    return (inName && std::strcmp(inName, "CView") == 0) || CBaseObject::isTypeOf(inName);
}

CBaseObject* CView::newCopy() const
{
    return new CView(*this);
}
