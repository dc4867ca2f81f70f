#include "Knob.h"

#include "DrawHelpers.h"
#include "Helpers.h"
#include "MathConstants.h"

#include <cmath>
#include <cstring>

namespace
{
// The angle, from straight up and clockwise on the screen, of the face's
// two ends: the open quarter lies between them, below the centre.
constexpr float kEndAngle = 2.3561945f; // 3 pi / 4

void CopyText(char* outText, const char* inText)
{
    std::strncpy(outText, inText ? inText : "", Knob::kTextSize - 1);
    outText[Knob::kTextSize - 1] = '\0';
}

// Appends as much of inText as fits, keeping the terminator.
void AppendText(char* ioText, const char* inText)
{
    size_t length = std::strlen(ioText);
    while (*inText != '\0' && length < Knob::kTextSize - 1)
        ioText[length++] = *inText++;
    ioText[length] = '\0';
}

// A point of the face's circle at an angle from straight up, clockwise.
CPoint OnCircle(const CPoint& inCentre, double inRadius, float inAngle)
{
    return CPoint(inCentre.x + inRadius * std::sin(inAngle),
                  inCentre.y - inRadius * std::cos(inAngle));
}
} // namespace

Knob::Knob(const CRect& inSize, CControlListener* inListener, int32_t inTag, CFrame* /*inFrame*/,
           CBitmap* inBitmap, const CColor& inColour, const char* inName, const char* inUnit,
           const CPoint& inTextOffset, const CPoint& inFaceOffset)
    : CControl(inSize, inListener, inTag, nullptr),
      mRect(inSize),
      mBitmap(inBitmap),
      mTextHeight(static_cast<int32_t>(inSize.getHeight() - inSize.getWidth())),
      mColour(inColour),
      mFaceColour(MakeCColor(static_cast<uint8_t>(2 * inColour.red / 3),
                             static_cast<uint8_t>(2 * inColour.green / 3),
                             static_cast<uint8_t>(2 * inColour.blue / 3), 255)),
      mDragging(false),
      mDragStartY(0),
      mDragStartValue(0.0f),
      mTextOffset(inTextOffset),
      mFaceOffset(inFaceOffset)
{
    mDisplayText[0] = '\0';
    CopyText(mName, inName);
    CopyText(mUnit, inUnit);
    mValueText[0] = '\0';
}

Knob::Knob(const Knob& inOther)
    : CControl(inOther),
      mRect(inOther.mRect),
      mBitmap(inOther.mBitmap),
      mTextHeight(inOther.mTextHeight),
      mColour(inOther.mColour),
      mFaceColour(inOther.mFaceColour),
      mDragging(inOther.mDragging),
      mDragStartY(inOther.mDragStartY),
      mDragStartValue(inOther.mDragStartValue),
      mTextOffset(inOther.mTextOffset),
      mFaceOffset(inOther.mFaceOffset)
{
    std::memcpy(mDisplayText, inOther.mDisplayText, kTextSize);
    std::memcpy(mName, inOther.mName, kTextSize);
    std::memcpy(mUnit, inOther.mUnit, kTextSize);
    std::memcpy(mValueText, inOther.mValueText, kTextSize);
}

bool Knob::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "Knob") == 0) || CControl::isTypeOf(inName);
}

CBaseObject* Knob::newCopy() const
{
    return new Knob(*this);
}

void Knob::SetValueAndText(const char* inText, float inValue)
{
    setValue(inValue);
    CopyText(mValueText, inText);
    setDirty(true);
}

double Knob::Radius() const
{
    return (mRect.right - mRect.left) / 2;
}

CPoint Knob::Centre() const
{
    const double rad = Radius();
    return CPoint(mRect.left + rad + mFaceOffset.x, mRect.top + mTextHeight + rad + mFaceOffset.y);
}

CPoint Knob::PointerEnd(float inValue) const
{
    const float angle =
        static_cast<float>((2.0 * static_cast<double>(inValue) - 1.0) * kPi * 3.0 / 4.0);
    return OnCircle(Centre(), Radius() - 2, angle);
}

void Knob::draw(CDrawContext* inContext)
{
    const CCoord l = mRect.left, t = mRect.top, r = mRect.right, b = mRect.bottom;
    const CDrawMode oldMode = inContext->getDrawMode();

    // Caption.
    inContext->setFont(kNormalFontSmall, 0, -1);
    inContext->setFontColor(mColour);
    inContext->drawString(mName, CRect(l, t, r, t + mTextHeight), kCenterText, true);

    // Face: the disc without its lower quarter. The arc runs from the lower
    // right over the top to the lower left; the triangle through the centre
    // winds the other way and so stays open.
    const double rad = Radius();
    const CPoint centre = Centre();
    const CPoint lowerLeft = OnCircle(centre, rad, -kEndAngle);
    const CPoint lowerRight = OnCircle(centre, rad, kEndAngle);
    const CRect face(l + mFaceOffset.x, t + mTextHeight + mFaceOffset.y, r + mFaceOffset.x,
                     b + mFaceOffset.y);
    // Round shapes read cleanly only with smoothed edges.
    inContext->setDrawMode(kAntiAliasing);
    inContext->setFillColor(mFaceColour);
    if (CGraphicsPath* path = inContext->createGraphicsPath())
    {
        path->addArc(face, 45, -225, false);
        path->beginSubpath(lowerLeft);
        path->addLine(centre);
        path->addLine(lowerRight);
        path->closeSubpath();
        inContext->drawGraphicsPath(path, CDrawContext::kPathFilled);
        path->forget();
    }

    // Pointer and centre dot.
    DrawThickLine(inContext, centre, PointerEnd(getValue()), 1, mColour);
    inContext->setFillColor(mColour);
    inContext->drawEllipse(CRect(centre.x - 4, centre.y - 4, centre.x + 4, centre.y + 4),
                           kDrawFilled);
    inContext->setDrawMode(oldMode);

    // Value text and unit, in the open quarter.
    std::memcpy(mDisplayText, mValueText, kTextSize);
    if (mUnit[0] != '\0')
    {
        AppendText(mDisplayText, " ");
        AppendText(mDisplayText, mUnit);
    }
    inContext->setFontColor(mColour);
    inContext->drawString(mDisplayText,
                          CRect(l + mTextOffset.x, b - mTextHeight + mTextOffset.y, r, b),
                          kCenterText, true);
    setDirty(false);
}

CMouseEventResult Knob::onMouseDown(const CPoint& inWhere, const CButtonState& inButtons)
{
    if (inButtons.isLeftButton())
    {
        beginEdit();
        mDragStartY = static_cast<int32_t>(inWhere.y);
        mDragStartValue = getValue();
        mDragging = true;
    }
    // Every press is taken, so that its moves and release come here.
    return kMouseEventHandled;
}

CMouseEventResult Knob::onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons)
{
    if (!mDragging)
        return CControl::onMouseMoved(inWhere, inButtons);
    if (inWhere.y == mDragStartY)
        return kMouseEventHandled;
    float v = static_cast<float>(mDragStartY - inWhere.y) / kDragRange + mDragStartValue;
    v = FloatMax(0.0f, FloatMin(1.0f, v));
    setValue(v);
    valueChanged();
    return kMouseEventHandled;
}

void Knob::onMouseCancel()
{
    mDragging = false;
    CControl::onMouseCancel();
}

CMouseEventResult Knob::onMouseUp(const CPoint& /*inWhere*/, const CButtonState& /*inButtons*/)
{
    if (mDragging)
    {
        mDragging = false;
        endEdit();
    }
    return kMouseEventHandled;
}
