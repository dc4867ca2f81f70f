#pragma once

#include "CControl.h"

class CBitmap;

// Shows one wave shape (sine, saw or square) as a picture and steps to the
// next one on every click, each click a complete edit. Its value is the
// shape's normalized parameter value. The pictures belong to the window.
//
// Window's thread only, like every view.
class WaveShapeEdit : public CControl
{
public:
    WaveShapeEdit(const CRect& inSize, CControlListener* inListener, int32_t inTag, CBitmap* inSine,
                  CBitmap* inSaw, CBitmap* inSquare);
    WaveShapeEdit(const WaveShapeEdit& inOther) = default;
    ~WaveShapeEdit() override = default;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;
    void draw(CDrawContext* inContext) override;
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseEntered(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseExited(const CPoint& inWhere, const CButtonState& inButtons) override;

    bool IsHovered() const { return mHover; }

protected:
    CBitmap* mSineBitmap;
    CBitmap* mSawBitmap;
    CBitmap* mSquareBitmap;
    bool mHover;
};
