/*
 * A number field shown as a text label whose value the user changes by dragging the mouse up or
 * down, framed in its font colour while hovered or while SetHighlight is on. A left press stores
 * the start point and value and opens an edit. Each move then sets the value from the vertical
 * travel since the press and reports it. The release closes the edit. setValue writes the number
 * into the member buffer mText and shows it as the label's text, so value and text change
 * together.
 */
#include "MyValueEdit.h"

#include "Helpers.h"

#include <cstring>

namespace
{
// Pixels of mouse travel that sweep a field's whole range.
constexpr double kPixelsPerRange = 160.0;
} // namespace

MyValueEdit::MyValueEdit(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                         const char* inText, CBitmap* inBackground)
    : CTextLabel(inSize, inText, inBackground, 0),
      mHighlighted(false),
      mDragStartValue(0.0f),
      mDragStart(0, 0),
      mText{}
{
    setTag(inTag);
    setListener(inListener);
}

MyValueEdit::MyValueEdit(const MyValueEdit& inOther)
    : CTextLabel(inOther),
      mHighlighted(inOther.mHighlighted),
      mDragStartValue(inOther.mDragStartValue),
      mDragStart(inOther.mDragStart)
{
    std::memcpy(mText, inOther.mText, sizeof(mText));
}

bool MyValueEdit::isTypeOf(const char* inName) const
{
    return (inName != nullptr && std::strcmp(inName, "MyValueEdit") == 0) ||
           CTextLabel::isTypeOf(inName);
}

CBaseObject* MyValueEdit::newCopy() const
{
    return new MyValueEdit(*this);
}

void MyValueEdit::setValue(float inValue)
{
    CTextLabel::setValue(inValue);
    FloatToText(inValue, mText);
    setText(mText);
}

void MyValueEdit::SetHighlight(bool inOn)
{
    // An unchanged state causes no redraw.
    if (inOn == mHighlighted)
        return;
    mHighlighted = inOn;
    setDirty(true);
}

CMouseEventResult MyValueEdit::onMouseDown(const CPoint& inWhere, const CButtonState& inButtons)
{
    // Presses other than the left button alone go to the label as usual.
    if (!IsLeftOnly(inButtons))
        return CTextLabel::onMouseDown(inWhere, inButtons);
    mDragStart = inWhere;
    mDragStartValue = getValue();
    beginEdit();
    // The press counts as a move: the value is set and reported once.
    return onMouseMoved(inWhere, inButtons);
}

CMouseEventResult MyValueEdit::onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons)
{
    if (IsLeftOnly(inButtons))
    {
        const float range = getMax() - getMin();
        // 160 pixels of travel sweep the whole range; e.g. range 1, start 0.3 and 40 pixels up
        // give 0.3 + 40 / 160 = 0.55.
        float v = static_cast<float>(mDragStartValue +
                                     range * (mDragStart.y - inWhere.y) / kPixelsPerRange);
        // Written as negations so that a NaN also lands on a limit.
        if (!(v > getMin()))
            v = getMin();
        if (!(v < getMax()))
            v = getMax();
        setValue(v);
        valueChanged();
    }
    return kMouseEventHandled;
}

CMouseEventResult MyValueEdit::onMouseUp(const CPoint&, const CButtonState&)
{
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult MyValueEdit::onMouseEntered(const CPoint&, const CButtonState&)
{
    SetHighlight(true);
    return kMouseEventHandled;
}

CMouseEventResult MyValueEdit::onMouseExited(const CPoint&, const CButtonState&)
{
    SetHighlight(false);
    return kMouseEventHandled;
}

void MyValueEdit::draw(CDrawContext* inContext)
{
    CTextLabel::draw(inContext);
    if (!mHighlighted)
        return;
    inContext->setFrameColor(getFontColor());
    inContext->drawRect(size, kDrawStroked);
}
