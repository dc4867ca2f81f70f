/*
 * Holds a control's value in an atomic clamped to vmin..vmax, and reports value changes and edit
 * gestures to the listener and the frame. It counts the edits it has opened, so a cancelled
 * gesture or removal from the frame ends each one. Dirtiness compares the current value with
 * oldValue, the value last drawn.
 */
#include "CControl.h"

#include "CFrame.h"

#include <cmath>
#include <cstring>

CControl::CControl(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                   CBitmap* inBackground)
    : CView(inSize), tag(inTag), listener(inListener)
{
    if (inBackground)
        setBackground(inBackground);
}

CControl::CControl(const CControl& inOther)
    : CView(inOther),
      value(inOther.value.load()),
      oldValue(inOther.oldValue.load()),
      defaultValue(inOther.defaultValue),
      vmin(inOther.vmin),
      vmax(inOther.vmax),
      tag(inOther.tag),
      listener(inOther.listener)
{
}

void CControl::setValue(float inValue)
{
    if (std::isnan(inValue))
        return; // no meaningful place in the range
    // With the range 0..1, 1.4 stores 1 and -0.2 stores 0; if vmin exceeds vmax, vmax wins.
    if (inValue < vmin)
        inValue = vmin;
    if (inValue > vmax)
        inValue = vmax;
    value.store(inValue, std::memory_order_relaxed);
}

void CControl::valueChanged()
{
    if (listener)
        listener->valueChanged(this);
}

void CControl::beginEdit()
{
    ++mOpenEdits;
    if (listener)
        listener->controlBeginEdit(this);
    if (CFrame* frame = getFrame())
        frame->beginEdit(tag);
}

void CControl::endEdit()
{
    // The count stays at zero on an unmatched endEdit, which still reaches the frame and the
    // listener.
    if (mOpenEdits > 0)
        --mOpenEdits;
    if (CFrame* frame = getFrame())
        frame->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
}

void CControl::endOpenEdits()
{
    // Runs once per edit open when the loop starts, so two open edits give two endEdit calls.
    for (int32_t open = mOpenEdits; open > 0; --open)
        endEdit();
}

void CControl::onMouseCancel()
{
    endOpenEdits();
}

bool CControl::removed(CFrame* inFrame)
{
    endOpenEdits();
    return CView::removed(inFrame);
}

void CControl::setDirty(bool inState)
{
    CView::setDirty(inState);
    // A clean control has drawn its current value.
    oldValue.store(inState ? std::nanf("") : value.load(std::memory_order_relaxed),
                   std::memory_order_relaxed);
}

bool CControl::isDirty() const
{
    float current = value.load(std::memory_order_relaxed);
    float drawn = oldValue.load(std::memory_order_relaxed);
    // oldValue is NaN while the view is marked dirty, and NaN never compares equal, so the control
    // stays dirty until setDirty(false) stores the value that was drawn.
    return CView::isDirty() || !(current == drawn);
}

bool CControl::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "CControl") == 0) || CView::isTypeOf(inName);
}

CBaseObject* CControl::newCopy() const
{
    return new CControl(*this);
}
