/*
 * Implements the shape button: each click moves the stored normalized value from sine to saw to
 * square and back to sine within one beginEdit/endEdit pair. Draw shows the bitmap of the current
 * shape, centred on black, with a green frame while the mouse is over it.
 */
#include "WaveShapeEdit.h"

#include "CBitmap.h"
#include "WaveShapeEnum.h"

#include <cstring>

WaveShapeEdit::WaveShapeEdit(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                             CBitmap* inSine, CBitmap* inSaw, CBitmap* inSquare)
    : CControl(inSize, inListener, inTag, nullptr),
      mSineBitmap(inSine),
      mSawBitmap(inSaw),
      mSquareBitmap(inSquare),
      mHover(false)
{
}

bool WaveShapeEdit::isTypeOf(const char* inName) const
{
    return (inName != nullptr && std::strcmp(inName, "WaveShapeEdit") == 0) ||
           CControl::isTypeOf(inName);
}

CBaseObject* WaveShapeEdit::newCopy() const
{
    return new WaveShapeEdit(*this);
}

CMouseEventResult WaveShapeEdit::onMouseDown(const CPoint&, const CButtonState&)
{
    beginEdit();
    // Each of the three shapes has a case below, so this sine is only the starting value of the
    // variable.
    WaveShape next = kWaveShapeSine;
    switch (UnitVal2WaveShape(getValue()))
    {
    case kWaveShapeSine:
        next = kWaveShapeSaw;
        break;
    case kWaveShapeSaw:
        next = kWaveShapeSquare;
        break;
    case kWaveShapeSquare:
        next = kWaveShapeSine;
        break;
    }
    // The new value is set before valueChanged so the listener reads it: sine's 0.167 becomes
    // saw's 0.5.
    setValue(WaveShape2UnitVal(next));
    valueChanged();
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult WaveShapeEdit::onMouseEntered(const CPoint&, const CButtonState&)
{
    // Marks the view dirty only when the hover state changes.
    if (!mHover)
    {
        mHover = true;
        setDirty(true);
    }
    return kMouseEventHandled;
}

CMouseEventResult WaveShapeEdit::onMouseExited(const CPoint&, const CButtonState&)
{
    if (mHover)
    {
        mHover = false;
        setDirty(true);
    }
    return kMouseEventHandled;
}

void WaveShapeEdit::draw(CDrawContext* inContext)
{
    inContext->setFillColor(kBlackCColor);
    // The black fill shows around a smaller picture, and on its own when the shape has no bitmap.
    inContext->drawRect(size, kDrawFilled);

    CBitmap* picture = mSineBitmap;
    const WaveShape shape = UnitVal2WaveShape(getValue());
    if (shape == kWaveShapeSaw)
        picture = mSawBitmap;
    else if (shape == kWaveShapeSquare)
        picture = mSquareBitmap;
    if (picture != nullptr)
    {
        // Centred; a picture larger than the view reaches beyond it evenly.
        const CCoord width = picture->getWidth();
        const CCoord height = picture->getHeight();
        // A 40-pixel view and a 30-pixel picture give dx 5; an odd difference such as 11 is
        // truncated to 5.
        const int dx = static_cast<int>((size.getWidth() - width) / 2);
        const int dy = static_cast<int>((size.getHeight() - height) / 2);
        const CRect where(size.left + dx, size.top + dy, size.left + dx + width,
                          size.top + dy + height);
        picture->draw(inContext, where, CPoint(0, 0), 1.0f);
    }

    // The frame is drawn last so the picture never covers it.
    inContext->setFrameColor(mHover ? kGreenCColor : kBlackCColor);
    inContext->drawRect(size, kDrawStroked);
}
