// Drawing on a cairo surface: colours, font, line width and style, lines,
// rectangles, polygons, ellipses, arcs, points, pictures, text and paths.
//
// Pixel rules: a filled rectangle (l, t, r, b) covers the pixels from l to
// r - 1 and t to b - 1; a stroked one draws its outline on the outermost of
// those pixels. A one-pixel line from a to b lights both end pixels. Strokes
// are centred on pixel centres (coordinates + 0.5); fills are not shifted.
// In the aliasing draw mode (the default) shapes are drawn without
// anti-aliasing; text chooses for itself with drawString's flag.
//
// User-interface thread only, like every drawing call of this layer.
#pragma once

#include "CBaseObject.h"
#include "CColor.h"
#include "CFontDesc.h"
#include "CGraphicsPath.h"
#include "CRect.h"

#include <cairo.h>

class CBitmap;

enum CHoriTxtAlign
{
    kLeftText = 0,
    kCenterText = 1,
    kRightText = 2,
};

enum CDrawStyle
{
    kDrawStroked = 0,
    kDrawFilled = 1,
    kDrawFilledAndStroked = 2,
};

enum CLineStyle
{
    kLineSolid = 0,
    kLineOnOffDash = 1,
};

enum CDrawMode
{
    kAliasing = 0,
    kAntiAliasing = 1,
};

class CDrawContext : public CBaseObject
{
public:
    enum PathDrawMode
    {
        kPathFilled = 0, // the non-zero winding rule
        kPathFilledEvenOdd = 1,
        kPathStroked = 2,
    };

    // Draws on inSurface (remembered by the context). inWidth and inHeight
    // give the drawable area; the clip starts as all of it.
    CDrawContext(cairo_surface_t* inSurface, CCoord inWidth, CCoord inHeight);
    ~CDrawContext() override;

    // Lines
    void moveTo(const CPoint& inPoint);
    void lineTo(const CPoint& inPoint);
    void drawLine(const CPoint& inStart, const CPoint& inEnd);
    const CPoint& getPenPosition() const { return mPen; }

    // Shapes
    void drawPolygon(const CPoint* inPoints, int32_t inNumberOfPoints,
                     const CDrawStyle inDrawStyle = kDrawStroked);
    void drawRect(const CRect& inRect, const CDrawStyle inDrawStyle = kDrawStroked);
    // An arc of the ellipse inscribed in inRect, clockwise from inStartAngle
    // to inEndAngle, in degrees (0 to the right, positive angles downwards).
    // Filled, it is the pie slice.
    void drawArc(const CRect& inRect, const float inStartAngle, const float inEndAngle,
                 const CDrawStyle inDrawStyle = kDrawStroked);
    void drawEllipse(const CRect& inRect, const CDrawStyle inDrawStyle = kDrawStroked);
    // One pixel in inColor.
    void drawPoint(const CPoint& inPoint, const CColor& inColor);
    // The picture's part from inOffset, drawn into inDest.
    void drawBitmap(CBitmap* inBitmap, const CRect& inDest, const CPoint& inOffset = CPoint(0, 0),
                    float inAlpha = 1.f);

    // Paths
    CGraphicsPath* createGraphicsPath();
    void drawGraphicsPath(CGraphicsPath* inPath, PathDrawMode inMode = kPathFilled,
                          CGraphicsTransform* inTransform = nullptr);

    // Text (UTF-8; invalid bytes are drawn as '?'). Vertically centred in the
    // rectangle by the height of capitals; not clipped to the rectangle.
    void drawString(const char* inString, const CRect& inRect,
                    const CHoriTxtAlign inAlign = kCenterText, bool inAntialias = true);
    // With the baseline's left end at inPoint.
    void drawString(const char* inString, const CPoint& inPoint, bool inAntialias = true);
    CCoord getStringWidth(const char* inString);

    // State
    void setLineStyle(CLineStyle inStyle) { mLineStyle = inStyle; }
    CLineStyle getLineStyle() const { return mLineStyle; }
    void setLineWidth(CCoord inWidth);
    CCoord getLineWidth() const { return mLineWidth; }
    void setDrawMode(CDrawMode inMode) { mDrawMode = inMode; }
    CDrawMode getDrawMode() const { return mDrawMode; }
    void setFillColor(const CColor& inColor) { mFillColor = inColor; }
    CColor getFillColor() const { return mFillColor; }
    void setFrameColor(const CColor& inColor) { mFrameColor = inColor; }
    CColor getFrameColor() const { return mFrameColor; }
    void setFontColor(const CColor& inColor) { mFontColor = inColor; }
    CColor getFontColor() const { return mFontColor; }
    // inSize 0 keeps the font's own size and inStyle -1 its own style.
    void setFont(const CFontRef inFont, const CCoord& inSize = 0, const int32_t& inStyle = -1);
    CFontRef getFont() const { return mFont; }
    void setGlobalAlpha(float inAlpha);
    float getGlobalAlpha() const { return mGlobalAlpha; }

    // Clipping, in the context's coordinates. setClipRect replaces the clip.
    void setClipRect(const CRect& inClip);
    CRect& getClipRect(CRect& outClip) const
    {
        outClip = mClip;
        return outClip;
    }
    void resetClipRect();

    // The whole drawable area.
    CCoord getWidth() const { return mWidth; }
    CCoord getHeight() const { return mHeight; }

    // Platform access, for the layer's own code and tests.
    cairo_t* getCairo() const { return mCairo; }
    cairo_surface_t* getSurface() const { return mSurface; }

    bool isTypeOf(const char* inName) const override;

    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

protected:
    void applyClip();
    void setSourceColor(const CColor& inColor);
    void prepareStroke();
    void prepareFill();
    // Fills the shape, then strokes its outline, as far as inStyle asks:
    // inTrace(false) adds the path to fill, inTrace(true) the one to stroke.
    // An outline too small to draw (inStrokable false) is left out.
    template <typename Trace>
    void fillThenStroke(CDrawStyle inStyle, bool inStrokable, Trace inTrace);
    void appendPath(const CGraphicsPath& inPath, double inShift);

    cairo_surface_t* mSurface;
    cairo_t* mCairo;
    CCoord mWidth;
    CCoord mHeight;
    CRect mClip;
    CPoint mPen;
    CColor mFillColor = kBlackCColor;
    CColor mFrameColor = kBlackCColor;
    CColor mFontColor = kBlackCColor;
    CFontRef mFont;
    CCoord mFontSize;
    int32_t mFontStyle;
    CCoord mLineWidth = 1;
    CLineStyle mLineStyle = kLineSolid;
    CDrawMode mDrawMode = kAliasing;
    float mGlobalAlpha = 1.f;
};
