/*
 * Maps the control value to the handle's top row and back through a 0 to 1 fraction, which is
 * flipped unless kTop is set. getHandleTop goes from value to row for drawing, and
 * valueForHandleTop goes from row to value while dragging. A press starts an edit and records
 * where the mouse grabbed the handle. Moves set the value from the mouse row minus that offset,
 * and the release ends the edit.
 */
#include "CVerticalSlider.h"

#include "CBitmap.h"

#include <cmath>
#include <cstring>

CVerticalSlider::CVerticalSlider(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                                 int32_t inMinPos, int32_t inMaxPos, CBitmap* inHandle,
                                 CBitmap* inBackground, const CPoint& inOffset,
                                 const int32_t inStyle)
    : CControl(inSize, inListener, inTag, inBackground),
      mMinPos(inMinPos),
      mMaxPos(inMaxPos),
      mHandle(inHandle),
      mOffset(inOffset),
      mStyle(inStyle)
{
    if (mHandle)
        mHandle->remember();
}

CVerticalSlider::CVerticalSlider(const CVerticalSlider& inOther)
    : CControl(inOther),
      mMinPos(inOther.mMinPos),
      mMaxPos(inOther.mMaxPos),
      mHandle(inOther.mHandle),
      mOffset(inOther.mOffset),
      mStyle(inOther.mStyle)
{
    if (mHandle)
        mHandle->remember();
}

CVerticalSlider::~CVerticalSlider()
{
    if (mHandle)
        mHandle->forget();
}

namespace
{
float clampUnit(double inValue)
{
    // NaN fails the > 0 test and becomes 0.
    if (!(inValue > 0))
        return 0.f;
    return inValue < 1 ? static_cast<float>(inValue) : 1.f;
}
} // namespace

CCoord CVerticalSlider::getHandleTop() const
{
    double range = static_cast<double>(vmax) - vmin;
    // An empty or inverted value range puts the fraction at 0.
    double unit = range > 0 ? clampUnit((getValue() - vmin) / range) : 0.0;
    if (!(mStyle & kTop))
        unit = 1 - unit; // grows upwards: the largest value at the top
    // Rounds half up to a whole row: with vmin 0, vmax 1, value 0.25, rows 10 to 110 and the
    // bottom style, the fraction becomes 0.75 and the row 85.
    return std::floor(mMinPos + unit * (mMaxPos - mMinPos) + 0.5);
}

float CVerticalSlider::valueForHandleTop(CCoord inTop) const
{
    double span = static_cast<double>(mMaxPos) - mMinPos;
    // Equal end rows leave no travel, so the value stays as it is.
    if (span == 0)
        return getValue();
    // Rows past either end clamp, so dragging beyond the track pins the value at vmin or vmax.
    double unit = clampUnit((inTop - mMinPos) / span);
    if (!(mStyle & kTop))
        unit = 1 - unit;
    return static_cast<float>(vmin + unit * (static_cast<double>(vmax) - vmin));
}

void CVerticalSlider::draw(CDrawContext* inContext)
{
    if (CBitmap* back = getBackground())
        back->draw(inContext, size, mOffset);
    if (mHandle)
    {
        CCoord left = size.left + std::floor((size.getWidth() - mHandle->getWidth()) / 2);
        CCoord top = getHandleTop();
        mHandle->draw(inContext,
                      CRect(left, top, left + mHandle->getWidth(), top + mHandle->getHeight()));
    }
    setDirty(false);
}

CMouseEventResult CVerticalSlider::onMouseDown(const CPoint& inWhere, const CButtonState& inButtons)
{
    if (!(inButtons & kLButton))
        return kMouseEventNotHandled;
    beginEdit();
    mDragging = true;
    CCoord top = getHandleTop();
    CCoord handleHeight = mHandle ? mHandle->getHeight() : 0;
    if (inWhere.y >= top && inWhere.y < top + handleHeight)
    {
        // A press on the handle keeps its grab point, so the handle does not jump.
        mGrabOffset = inWhere.y - top;
    }
    else
    {
        // A press beside the handle brings the handle's middle to the mouse.
        mGrabOffset = std::floor(handleHeight / 2);
        // With a handle 20 rows high the offset is 10, so a press at row 60 asks for a handle top
        // of 50.
        float v = valueForHandleTop(inWhere.y - mGrabOffset);
        if (v != getValue())
        {
            setValue(v);
            valueChanged();
        }
    }
    return kMouseEventHandled;
}

CMouseEventResult CVerticalSlider::onMouseMoved(const CPoint& inWhere,
                                                const CButtonState& inButtons)
{
    if (!mDragging)
        return kMouseEventNotHandled;
    // Moves without the left button keep the drag going but change nothing.
    if (inButtons & kLButton)
    {
        float v = valueForHandleTop(inWhere.y - mGrabOffset);
        if (v != getValue())
        {
            setValue(v);
            valueChanged();
        }
    }
    return kMouseEventHandled;
}

CMouseEventResult CVerticalSlider::onMouseUp(const CPoint&, const CButtonState&)
{
    // endEdit runs only when a press here began a drag, matching its beginEdit.
    if (mDragging)
    {
        mDragging = false;
        endEdit();
    }
    return kMouseEventHandled;
}

void CVerticalSlider::onMouseCancel()
{
    mDragging = false;
    CControl::onMouseCancel();
}

bool CVerticalSlider::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "CVerticalSlider") == 0) || CControl::isTypeOf(inName);
}

CBaseObject* CVerticalSlider::newCopy() const
{
    return new CVerticalSlider(*this);
}
