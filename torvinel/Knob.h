// A round knob drawn by its own code: a caption above, a face of three
// quarters of a disc with a pointer and a centre dot, and the value text
// with its unit in the open quarter below the centre. A vertical drag with
// the left button changes the value, 160 pixels for the whole range; the
// knob reports the normalized value to its listener, and the window writes
// the value and its text back through SetValueAndText.
//
// Window's thread only, like every view: the window's own setParameter hands
// changes from other threads over to it before calling SetValueAndText.
#pragma once

#include "CControl.h"

#include <cstdint>

class Knob : public CControl
{
public:
    // Bytes of each text field, terminator included.
    static constexpr int kTextSize = 20;
    // Pixels of vertical travel for the whole range.
    static constexpr float kDragRange = 160.0f;

    Knob(const CRect& inSize, CControlListener* inListener, int32_t inTag, CFrame* inFrame,
         CBitmap* inBitmap, const CColor& inColour, const char* inName, const char* inUnit,
         const CPoint& inTextOffset, const CPoint& inFaceOffset);
    Knob(const Knob& inOther);
    ~Knob() override = default;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;
    void draw(CDrawContext* inContext) override;
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseUp(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons) override;
    // A drag the window took away (the knob left it) ends as a release would.
    void onMouseCancel() override;

    // Sets the value (clamped to 0..1) and the value text (cut to fit) and
    // has the knob redrawn; the listener is not told.
    void SetValueAndText(const char* inText, float inValue);

    const char* GetValueText() const { return mValueText; }
    const char* GetDisplayText() const { return mDisplayText; }
    const CColor& GetColour() const { return mColour; }
    const CColor& GetFaceColour() const { return mFaceColour; }
    int32_t GetTextHeight() const { return mTextHeight; }
    bool IsDragging() const { return mDragging; }

    // Face geometry in window pixels, from the rectangle and the face offset.
    double Radius() const;
    CPoint Centre() const;
    // The pointer's end for a value: from down-left at 0 through straight up
    // at 0.5 to down-right at 1, two pixels short of the rim.
    CPoint PointerEnd(float inValue) const;

protected:
    CRect mRect;
    CBitmap* mBitmap;
    int32_t mTextHeight;
    char mDisplayText[kTextSize];
    char mName[kTextSize];
    char mUnit[kTextSize];
    char mValueText[kTextSize];
    CColor mColour;
    CColor mFaceColour;
    bool mDragging;
    int32_t mDragStartY;
    float mDragStartValue;
    CPoint mTextOffset;
    CPoint mFaceOffset;
};
