// A rectangle in window pixels: left and top belong to it, right and bottom
// lie just outside, so (0, 0, 10, 10) covers 10 by 10 pixels.
#pragma once

#include "CPoint.h"

struct CRect
{
    CRect() = default;
    CRect(CCoord inLeft, CCoord inTop, CCoord inRight, CCoord inBottom)
        : left(inLeft), top(inTop), right(inRight), bottom(inBottom)
    {
    }
    CRect(const CPoint& inOrigin, const CPoint& inSize)
        : left(inOrigin.x),
          top(inOrigin.y),
          right(inOrigin.x + inSize.x),
          bottom(inOrigin.y + inSize.y)
    {
    }

    CCoord getWidth() const { return right - left; }
    CCoord getHeight() const { return bottom - top; }
    CRect& setWidth(CCoord inWidth)
    {
        right = left + inWidth;
        return *this;
    }
    CRect& setHeight(CCoord inHeight)
    {
        bottom = top + inHeight;
        return *this;
    }
    CPoint getTopLeft() const { return CPoint(left, top); }
    CPoint getBottomRight() const { return CPoint(right, bottom); }
    CPoint getSize() const { return CPoint(getWidth(), getHeight()); }
    CPoint getCenter() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    CRect& offset(CCoord inX, CCoord inY)
    {
        left += inX;
        right += inX;
        top += inY;
        bottom += inY;
        return *this;
    }
    CRect& moveTo(CCoord inX, CCoord inY) { return offset(inX - left, inY - top); }
    CRect& inset(CCoord inX, CCoord inY)
    {
        left += inX;
        right -= inX;
        top += inY;
        bottom -= inY;
        return *this;
    }
    // Puts the smaller coordinates left and top.
    CRect& normalize()
    {
        if (left > right)
        {
            CCoord t = left;
            left = right;
            right = t;
        }
        if (top > bottom)
        {
            CCoord t = top;
            top = bottom;
            bottom = t;
        }
        return *this;
    }
    // Shrinks to the part shared with inOther (empty when none).
    CRect& bound(const CRect& inOther)
    {
        if (left < inOther.left)
            left = inOther.left;
        if (top < inOther.top)
            top = inOther.top;
        if (right > inOther.right)
            right = inOther.right;
        if (bottom > inOther.bottom)
            bottom = inOther.bottom;
        if (right < left)
            right = left;
        if (bottom < top)
            bottom = top;
        return *this;
    }
    // Grows to cover inOther as well.
    CRect& unite(const CRect& inOther)
    {
        if (inOther.left < left)
            left = inOther.left;
        if (inOther.top < top)
            top = inOther.top;
        if (inOther.right > right)
            right = inOther.right;
        if (inOther.bottom > bottom)
            bottom = inOther.bottom;
        return *this;
    }
    bool isEmpty() const { return right <= left || bottom <= top; }

    // Left and top edges inside, right and bottom edges outside.
    bool pointInside(const CPoint& inWhere) const
    {
        return inWhere.x >= left && inWhere.x < right && inWhere.y >= top && inWhere.y < bottom;
    }
    // Touching edges count as overlap: two rectangles are apart only when
    // one lies wholly left of, right of, above or below the other.
    bool rectOverlap(const CRect& inOther) const
    {
        return !(right < inOther.left || left > inOther.right || bottom < inOther.top ||
                 top > inOther.bottom);
    }

    bool operator==(const CRect& inOther) const
    {
        return left == inOther.left && top == inOther.top && right == inOther.right &&
               bottom == inOther.bottom;
    }
    bool operator!=(const CRect& inOther) const { return !(*this == inOther); }

    CCoord left = 0;
    CCoord top = 0;
    CCoord right = 0;
    CCoord bottom = 0;
};
