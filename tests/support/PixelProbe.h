// Reading pictures back in tests: pixels of a context's surface, the box of
// pixels that differ from a background colour, and pixels of one colour,
// over the whole picture or within an area.
#pragma once

#include "CColor.h"
#include "CDrawContext.h"
#include "CRect.h"

#include <cairo.h>

#include <cstdint>

inline CColor PixelAt(cairo_surface_t* inSurface, int inX, int inY)
{
    cairo_surface_flush(inSurface);
    const unsigned char* data = cairo_image_surface_get_data(inSurface);
    int stride = cairo_image_surface_get_stride(inSurface);
    uint32_t p = *reinterpret_cast<const uint32_t*>(data + inY * stride + inX * 4);
    // Premultiplied ARGB; opaque pixels read back exactly.
    return MakeCColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, (p >> 24) & 0xFF);
}

inline CColor PixelAt(CDrawContext* inContext, int inX, int inY)
{
    return PixelAt(inContext->getSurface(), inX, inY);
}

inline CRect WholeSurface(cairo_surface_t* inSurface)
{
    return CRect(0, 0, cairo_image_surface_get_width(inSurface),
                 cairo_image_surface_get_height(inSurface));
}

// The smallest rectangle within inArea holding every pixel that is not
// inBackground (empty when there is none).
inline CRect InkBox(cairo_surface_t* inSurface, const CRect& inArea, const CColor& inBackground)
{
    int left = static_cast<int>(inArea.right), top = static_cast<int>(inArea.bottom);
    int right = static_cast<int>(inArea.left), bottom = static_cast<int>(inArea.top);
    for (int y = static_cast<int>(inArea.top); y < inArea.bottom; ++y)
        for (int x = static_cast<int>(inArea.left); x < inArea.right; ++x)
            if (PixelAt(inSurface, x, y) != inBackground)
            {
                if (x < left)
                    left = x;
                if (y < top)
                    top = y;
                if (x + 1 > right)
                    right = x + 1;
                if (y + 1 > bottom)
                    bottom = y + 1;
            }
    if (right <= left)
        return CRect();
    return CRect(left, top, right, bottom);
}

inline CRect InkBox(cairo_surface_t* inSurface, const CColor& inBackground)
{
    return InkBox(inSurface, WholeSurface(inSurface), inBackground);
}

inline CRect InkBox(CDrawContext* inContext, const CRect& inArea, const CColor& inBackground)
{
    return InkBox(inContext->getSurface(), inArea, inBackground);
}

// The pixels within inArea of exactly inColor.
inline int CountPixels(cairo_surface_t* inSurface, const CRect& inArea, const CColor& inColor)
{
    int count = 0;
    for (int y = static_cast<int>(inArea.top); y < inArea.bottom; ++y)
        for (int x = static_cast<int>(inArea.left); x < inArea.right; ++x)
            if (PixelAt(inSurface, x, y) == inColor)
                ++count;
    return count;
}

inline int CountPixels(cairo_surface_t* inSurface, const CColor& inColor)
{
    return CountPixels(inSurface, WholeSurface(inSurface), inColor);
}

inline int CountPixels(CDrawContext* inContext, const CRect& inArea, const CColor& inColor)
{
    return CountPixels(inContext->getSurface(), inArea, inColor);
}

// Pixels within inArea whose red, green and blue each lie within inTolerance
// of inColour's: anti-aliased text has few pixels of its exact colour.
inline int CountPixelsNear(CDrawContext* inContext, const CRect& inArea, const CColor& inColour,
                           int inTolerance)
{
    auto near = [inTolerance](int inA, int inB)
    {
        return inA - inB <= inTolerance && inB - inA <= inTolerance;
    };
    int count = 0;
    for (int y = static_cast<int>(inArea.top); y < inArea.bottom; ++y)
        for (int x = static_cast<int>(inArea.left); x < inArea.right; ++x)
        {
            const CColor p = PixelAt(inContext, x, y);
            if (near(p.red, inColour.red) && near(p.green, inColour.green) &&
                near(p.blue, inColour.blue))
                ++count;
        }
    return count;
}
