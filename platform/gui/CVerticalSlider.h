// A vertical slider drawn with a background picture and a handle picture.
// The handle's top travels in window rows from inMinPos to inMaxPos; with
// the style kBottom (64, the default) the value grows upwards: 1 puts the
// handle at inMinPos. A left-button drag edits the value between a begin and
// an end of an edit; a press off the handle first centres it on the mouse.
#pragma once

#include "CControl.h"

enum CSliderStyle
{
    kHorizontal = 1 << 0,
    kVertical = 1 << 1,
    kLeft = 1 << 3,
    kRight = 1 << 4,
    kTop = 1 << 5,
    kBottom = 1 << 6,
};

class CVerticalSlider : public CControl
{
public:
    CVerticalSlider(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                    int32_t inMinPos, int32_t inMaxPos, CBitmap* inHandle, CBitmap* inBackground,
                    const CPoint& inOffset = CPoint(0, 0), const int32_t inStyle = kBottom);
    CVerticalSlider(const CVerticalSlider& inOther);
    ~CVerticalSlider() override;

    void draw(CDrawContext* inContext) override;
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseUp(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons) override;
    void onMouseCancel() override;

    CBitmap* getHandle() const { return mHandle; }
    // The window row of the handle's top for the current value.
    CCoord getHandleTop() const;
    int32_t getStyle() const { return mStyle; }

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;

private:
    float valueForHandleTop(CCoord inTop) const;

    int32_t mMinPos;
    int32_t mMaxPos;
    CBitmap* mHandle;
    CPoint mOffset;
    int32_t mStyle;
    bool mDragging = false;
    CCoord mGrabOffset = 0; // mouse y minus handle top at the press
};
