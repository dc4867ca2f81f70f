#include "DrawHelpers.h"

#include <cmath>
#include <cstdint>

namespace
{
// Truncates towards zero like a cast, but saturates instead of overflowing
// for coordinates no window has; NaN becomes 0.
int64_t TruncateToInt(double inValue)
{
    const double kLimit = 1.0e9;
    if (!(inValue == inValue))
        return 0;
    if (inValue > kLimit)
        return static_cast<int64_t>(kLimit);
    if (inValue < -kLimit)
        return -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(inValue);
}

// Divides a raw offset component by the length, rounding away from zero.
// A length of 1 (or 0) leaves the adjusted component undivided.
int64_t ScaleOffset(int64_t inComponent, int64_t inLength)
{
    int64_t adjusted =
        inComponent > 0 ? inComponent + (inLength - 1) : inComponent - (inLength - 1);
    if (inLength > 1)
        adjusted /= inLength;
    return adjusted;
}

// The product of a head size and a direction's sign, formed without knowing
// the sign separately: (size * d) / max(1, |d|).
int64_t SignedHead(int inHead, int inDelta)
{
    const int64_t magnitude = inDelta < 0 ? -static_cast<int64_t>(inDelta) : inDelta;
    return static_cast<int64_t>(inHead) * inDelta / (magnitude > 1 ? magnitude : 1);
}
} // namespace

void ThickLineCorners(const CPoint& inFrom, const CPoint& inTo, int inHalfWidth,
                      CPoint outCorners[4])
{
    const double dx = inFrom.x - inTo.x;
    const double dy = inFrom.y - inTo.y;
    const int64_t length = TruncateToInt(std::sqrt(dx * dx + dy * dy));
    const int64_t rawX = TruncateToInt((inTo.y - inFrom.y) * inHalfWidth);
    const int64_t rawY = TruncateToInt((inFrom.x - inTo.x) * inHalfWidth);
    const double ox = static_cast<double>(ScaleOffset(rawX, length));
    const double oy = static_cast<double>(ScaleOffset(rawY, length));

    outCorners[0] = CPoint(inFrom.x - ox, inFrom.y - oy);
    outCorners[1] = CPoint(inFrom.x + ox, inFrom.y + oy);
    outCorners[2] = CPoint(inTo.x + ox, inTo.y + oy);
    outCorners[3] = CPoint(inTo.x - ox, inTo.y - oy);
}

void DrawThickLine(CDrawContext* inContext, const CPoint& inFrom, const CPoint& inTo,
                   int inHalfWidth, const CColor& inColour)
{
    if (inContext == nullptr)
        return;
    inContext->setFillColor(inColour);
    inContext->setFrameColor(inColour);
    // One corner array for every call: drawing happens on the
    // user-interface thread only, one view at a time.
    static CPoint sCorners[4];
    ThickLineCorners(inFrom, inTo, inHalfWidth, sCorners);
    inContext->drawPolygon(sCorners, 4, kDrawFilledAndStroked);
}

void DrawArrowWithHead(CDrawContext* inContext, const CPoint& inFrom, int inDx, int inDy,
                       const CColor& inColour, int inHeadSize)
{
    if (inContext == nullptr)
        return;
    inContext->setLineStyle(kLineSolid);
    inContext->setFrameColor(inColour);
    const CPoint end(inFrom.x + inDx, inFrom.y + inDy);
    inContext->moveTo(inFrom);
    inContext->lineTo(end);

    const double hx = static_cast<double>(SignedHead(inHeadSize, inDx));
    const double hy = static_cast<double>(SignedHead(inHeadSize, inDy));
    inContext->lineTo(CPoint(end.x - hx + hy, end.y - hy - hx));
    inContext->moveTo(end);
    inContext->lineTo(CPoint(end.x - hx - hy, end.y - hy + hx));
}
