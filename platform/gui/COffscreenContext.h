// A draw context on a picture of its own: made fully transparent, drawn
// between beginDraw and endDraw, and copied into another context.
// User-interface thread only.
#pragma once

#include "CDrawContext.h"

class CFrame;

class COffscreenContext : public CDrawContext
{
public:
    // A new context of the given size (at least 0, at most 16384 pixels a
    // side), owned by the caller with one reference; null only when no
    // memory can be had. inFrame may be null.
    static COffscreenContext* create(CFrame* inFrame, CCoord inWidth, CCoord inHeight);

    void beginDraw();
    void endDraw();

    // Copies this picture into inDest over inDestRect, taking the pixels
    // from inSrcOffset on; transparent pixels let the destination show.
    void copyFrom(CDrawContext* inDest, CRect inDestRect, CPoint inSrcOffset = CPoint(0, 0));

    bool isTypeOf(const char* inName) const override;

private:
    COffscreenContext(cairo_surface_t* inSurface, CCoord inWidth, CCoord inHeight);
};
