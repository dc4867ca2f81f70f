/*
 * Wraps a cairo ARGB32 image surface in a draw context. create turns the requested size into whole
 * pixels and allocates the surface, beginDraw and endDraw bracket drawing on it, and copyFrom
 * paints the picture into another context. Both endDraw and copyFrom flush the surface so that
 * drawing still pending on it reaches the pixels.
 */
#include "COffscreenContext.h"

#include <cmath>
#include <cstring>

namespace
{
const int kMaxSide = 16384;

// Turns a requested side into whole pixels. NaN, infinity, zero and negatives give 0, fractions
// round up (10.2 gives 11), and anything from 16384 up gives 16384.
int pixelSide(CCoord inSide)
{
    if (!std::isfinite(inSide) || inSide <= 0)
        return 0;
    if (inSide >= kMaxSide)
        return kMaxSide;
    return static_cast<int>(std::ceil(inSide));
}
} // namespace

COffscreenContext::COffscreenContext(cairo_surface_t* inSurface, CCoord inWidth, CCoord inHeight)
    : CDrawContext(inSurface, inWidth, inHeight)
{
}

COffscreenContext* COffscreenContext::create(CFrame* /*inFrame*/, CCoord inWidth, CCoord inHeight)
{
    int width = pixelSide(inWidth);
    int height = pixelSide(inHeight);
    // A new image surface is cleared: fully transparent.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo hands back an error surface rather than null, so that surface is still
    // destroyed before returning null.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    COffscreenContext* context = new COffscreenContext(surface, width, height);
    cairo_surface_destroy(surface);
    return context;
}

void COffscreenContext::beginDraw()
{
    resetClipRect();
}

void COffscreenContext::endDraw()
{
    cairo_surface_flush(mSurface);
}

void COffscreenContext::copyFrom(CDrawContext* inDest, CRect inDestRect, CPoint inSrcOffset)
{
    // Copying into itself or into no context does nothing, and so does any non-finite coordinate.
    if (!inDest || inDest == this)
        return;
    if (!std::isfinite(inDestRect.left) || !std::isfinite(inDestRect.top) ||
        !std::isfinite(inDestRect.right) || !std::isfinite(inDestRect.bottom) ||
        !std::isfinite(inSrcOffset.x) || !std::isfinite(inSrcOffset.y))
        return;
    cairo_surface_flush(mSurface);
    inDestRect.normalize();
    cairo_t* cr = inDest->getCairo();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, inDestRect.left, inDestRect.top, inDestRect.getWidth(),
                    inDestRect.getHeight());
    cairo_clip(cr);
    // Places the source so that pixel inSrcOffset of this picture lands at the rect's top-left
    // corner: rect left 50 with offset x 10 puts the surface's column 0 at 40.
    cairo_set_source_surface(cr, mSurface, inDestRect.left - inSrcOffset.x,
                             inDestRect.top - inSrcOffset.y);
    // Nearest filtering copies pixels without smoothing when the coordinates are fractional.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, inDest->getGlobalAlpha());
    cairo_restore(cr);
}

bool COffscreenContext::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "COffscreenContext") == 0) ||
           CDrawContext::isTypeOf(inName);
}
