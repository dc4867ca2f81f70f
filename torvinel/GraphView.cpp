/*
 * Draws the helix view: at each toolkit idle it marks itself dirty, and draw then reads the
 * effect's range, volume bias, helix angles and groove fades. From these it builds two mirrored
 * strands of 50 rows, projects them to pixels and strokes them with their rungs into an offscreen
 * context, which it then copies to the screen. The offscreen context is made once per view and
 * shared by copies through reference counting.
 */
#include "GraphView.h"

#include "BaseDLL.h"
#include "COffscreenContext.h"
#include "GrooveProgram.h"

#include <cmath>
#include <cstring>

// The offscreen context matches the view's size, and mBounds is that size placed at the origin, so
// drawing uses offscreen coordinates.
GraphView::GraphView(const CRect& inSize, BaseDLL* inEffect, CFrame* inFrame)
    : CControl(inSize, nullptr, 0, nullptr), mEffect(inEffect)
{
    for (int i = 0; i < kNumRows; ++i)
    {
        // Zeroed so that PointsA and PointsB return defined values before the first drawing.
        mStrandA[i] = mStrandB[i] = Point3{0, 0, 0};
        mPointsA[i] = mPointsB[i] = CPoint(0, 0);
    }
    setWantsIdle(true);
    const double width = inSize.right - inSize.left;
    const double height = inSize.bottom - inSize.top;
    mOffscreen = COffscreenContext::create(inFrame, width, height);
    mBounds = CRect(0, 0, width, height);
}

GraphView::GraphView(const GraphView& inOther)
    : CControl(inOther),
      mEffect(inOther.mEffect),
      mOffscreen(inOther.mOffscreen),
      mBounds(inOther.mBounds)
{
    std::memcpy(mStrandA, inOther.mStrandA, sizeof(mStrandA));
    std::memcpy(mStrandB, inOther.mStrandB, sizeof(mStrandB));
    for (int i = 0; i < kNumRows; ++i)
    {
        mPointsA[i] = inOther.mPointsA[i];
        mPointsB[i] = inOther.mPointsB[i];
    }
    // The copy shares the offscreen context, so it takes a reference that its destructor's forget
    // gives back.
    if (mOffscreen)
        mOffscreen->remember();
}

GraphView::~GraphView()
{
    if (mOffscreen)
        mOffscreen->forget();
}

bool GraphView::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "GraphView") == 0) || CControl::isTypeOf(inName);
}

CBaseObject* GraphView::newCopy() const
{
    return new GraphView(*this);
}

void GraphView::onIdle()
{
    // Asking for a redraw at every idle is what animates the picture, since the angles change with
    // the groove phase.
    setDirty(true);
}

CPoint GraphView::ProjectPoint(const Point3& inPoint) const
{
    const double w = mBounds.getWidth();
    const double h = mBounds.getHeight();
    // With a view 100 by 200, the point (1, 0, 0) lands at x 25 + 50 = 75, y 100; (0, 0, 8) is
    // lifted 8 / 8 * 200 / 4 = 50 pixels, to y 50.
    const float across = static_cast<float>(w) * inPoint.x * 0.25f;
    const float up = (0.125f * inPoint.z + inPoint.y) * static_cast<float>(h) * 0.25f;
    // Truncation toward zero; the values stay far inside int's range for any
    // view the toolkit can make, and NaN (no effect ever sends one) gives 0.
    auto whole = [](float inValue)
    {
        return std::isfinite(inValue) ? static_cast<double>(std::trunc(inValue)) : 0.0;
    };
    return CPoint(whole(across) + w * 0.5, h * 0.5 - whole(up));
}

void GraphView::draw(CDrawContext* inContext)
{
    // If no offscreen context could be made, the view draws nothing.
    if (!mOffscreen || !mEffect)
        return;
    const double w = mBounds.getWidth();
    const double h = mBounds.getHeight();
    mOffscreen->beginDraw();
    mOffscreen->setFillColor(kBlackCColor);
    mOffscreen->setFrameColor(kBlackCColor);
    mOffscreen->drawRect(mBounds, kDrawFilledAndStroked);

    // The square root of the raw Range value scales the height: a value of 0.25 halves it.
    const float heightScale =
        static_cast<float>(std::pow(static_cast<double>(mEffect->getParameter(kRange)), 0.5));
    const float fadeBias = mEffect->getParameter(kVolumeBias) + 0.5f;
    for (int i = 0; i < kNumRows; ++i)
    {
        // Rows 0 to 49 take t from 0 to 1 in steps of 1/49, so the last row sits at the top.
        const float t = i == 0 ? 0.0f : static_cast<float>(i) / 49.0f;
        const float a = mEffect->HelixAngle(t);
        // The end rows get radius 0, so both strands meet the axis at the bottom and at the top.
        const float r = (i == 0 || i == kNumRows - 1) ? 0.0f : mEffect->GrooveFade(t, fadeBias);
        Point3& p = mStrandA[i];
        p.x = r * std::cos(a) * 4.0f * 0.4f;
        p.y = (t - 0.5f) * 4.0f * 0.9f * heightScale;
        p.z = std::sin(a) * r * 4.0f * 0.4f;
        // Strand B is strand A turned half a turn around the vertical axis.
        mStrandB[i] = Point3{-p.x, p.y, -p.z};
        mPointsA[i] = ProjectPoint(mStrandA[i]);
        mPointsB[i] = ProjectPoint(mStrandB[i]);
    }

    // Smoothed strokes keep the turning strands from crawling. The points
    // lie on pixel centres (the view's half width and height end in .5),
    // and the context strokes through the middle of the pixel a coordinate
    // names: each point is stroked through the pixel it lies in, so that
    // upright lines stay one pixel wide.
    auto inPixel = [](const CPoint& inPoint)
    {
        return CPoint(inPoint.x - 0.5, inPoint.y - 0.5);
    };
    const CDrawMode oldMode = mOffscreen->getDrawMode();
    mOffscreen->setDrawMode(kAntiAliasing);
    mOffscreen->setFrameColor(kGreenCColor);
    mOffscreen->setLineStyle(kLineSolid);
    // Strand A is drawn upward from the bottom centre; strand B then runs from its first row to
    // the top centre, so together the strands span the whole height.
    mOffscreen->moveTo(inPixel(CPoint(w / 2, h)));
    for (int i = 0; i < kNumRows; ++i)
        mOffscreen->lineTo(inPixel(mPointsA[i]));
    mOffscreen->moveTo(inPixel(mPointsB[0]));
    for (int i = 1; i < kNumRows; ++i)
        mOffscreen->lineTo(inPixel(mPointsB[i]));
    mOffscreen->lineTo(inPixel(CPoint(w / 2, 0)));
    // Each rung joins the same row of both strands.
    for (int i = 0; i < kNumRows; ++i)
        mOffscreen->drawLine(inPixel(mPointsA[i]), inPixel(mPointsB[i]));
    mOffscreen->setDrawMode(oldMode);
    mOffscreen->endDraw();

    // The finished frame goes to the view's own rectangle in one copy.
    mOffscreen->copyFrom(inContext, size, CPoint(0, 0));
    setDirty(false);
}
