// A position or a distance in window pixels. Doubles, y grows downwards.
#pragma once

#include <cstdint>

typedef double CCoord;

struct CPoint
{
    CPoint() = default;
    CPoint(CCoord inX, CCoord inY) : x(inX), y(inY) {}

    // Moves in place and returns *this, so calls can chain; -= adds the negated distance.
    CPoint& offset(CCoord inX, CCoord inY)
    {
        x += inX;
        y += inY;
        return *this;
    }
    CPoint operator+(const CPoint& inOther) const { return CPoint(x + inOther.x, y + inOther.y); }
    CPoint operator-(const CPoint& inOther) const { return CPoint(x - inOther.x, y - inOther.y); }
    CPoint& operator+=(const CPoint& inOther) { return offset(inOther.x, inOther.y); }
    CPoint& operator-=(const CPoint& inOther) { return offset(-inOther.x, -inOther.y); }
    // Compares exactly, so points that differ only by rounding are unequal.
    bool operator==(const CPoint& inOther) const { return x == inOther.x && y == inOther.y; }
    bool operator!=(const CPoint& inOther) const { return !(*this == inOther); }

    CCoord x = 0;
    CCoord y = 0;
};
