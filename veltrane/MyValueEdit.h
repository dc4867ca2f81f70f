#pragma once

#include "CTextLabel.h"

// A numeric field of a control-point panel: the value shown as text and
// changed by dragging the mouse up (more) or down (less); 160 pixels cover
// the whole range. Each drag is one edit for the host. The field frames
// itself while the mouse is over it, or while the panel asks it to.
//
// Window's thread only, like every view.
class MyValueEdit : public CTextLabel
{
public:
    // The tag is set before the listener, so the listener hears of no tag.
    MyValueEdit(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                const char* inText = nullptr, CBitmap* inBackground = nullptr);
    MyValueEdit(const MyValueEdit& inOther);
    ~MyValueEdit() override = default;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;
    void draw(CDrawContext* inContext) override;
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseUp(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseEntered(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseExited(const CPoint& inWhere, const CButtonState& inButtons) override;
    // Stores the value clamped to the range, but shows the value handed in.
    void setValue(float inValue) override;

    // Frames the field (a redraw only when the state changes).
    void SetHighlight(bool inOn);
    bool IsHighlighted() const { return mHighlighted; }

protected:
    static bool IsLeftOnly(const CButtonState& inButtons)
    {
        return inButtons.getButtonState() == kLButton;
    }

    bool mHighlighted;
    float mDragStartValue;
    CPoint mDragStart;
    char mText[100];
};
