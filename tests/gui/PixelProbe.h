// Reading pictures back in tests: pixels of a context's surface, and the
// box of pixels that differ from a background colour.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "CColor.h"
#include "CDrawContext.h"
#include "CRect.h"

inline CColor PixelAt(cairo_surface_t* inSurface, int inX, int inY) {
    cairo_surface_flush(inSurface);
    const unsigned char* data = cairo_image_surface_get_data(inSurface);
    int stride = cairo_image_surface_get_stride(inSurface);
    uint32_t p = *reinterpret_cast<const uint32_t*>(data + inY * stride + inX * 4);
    // Premultiplied ARGB; opaque pixels read back exactly.
    return MakeCColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, (p >> 24) & 0xFF);
}

inline CColor PixelAt(CDrawContext* inContext, int inX, int inY) {
    return PixelAt(inContext->getSurface(), inX, inY);
}

// The smallest rectangle holding every pixel that is not inBackground
// (empty when there is none).
inline CRect InkBox(cairo_surface_t* inSurface, const CColor& inBackground) {
    int width = cairo_image_surface_get_width(inSurface);
    int height = cairo_image_surface_get_height(inSurface);
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (PixelAt(inSurface, x, y) != inBackground) {
                if (x < left) left = x;
                if (y < top) top = y;
                if (x + 1 > right) right = x + 1;
                if (y + 1 > bottom) bottom = y + 1;
            }
    if (right <= left)
        return CRect();
    return CRect(left, top, right, bottom);
}

inline int CountPixels(cairo_surface_t* inSurface, const CColor& inColor) {
    int width = cairo_image_surface_get_width(inSurface);
    int height = cairo_image_surface_get_height(inSurface);
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (PixelAt(inSurface, x, y) == inColor)
                ++count;
    return count;
}
