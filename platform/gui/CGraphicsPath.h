// A path of sub-paths made of lines and arcs, made by a draw context
// (createGraphicsPath) and drawn by one (drawGraphicsPath); released with
// forget. User-interface thread only.
#pragma once

#include "CBaseObject.h"
#include "CRect.h"

#include <vector>

class CGraphicsPath : public CBaseObject
{
public:
    CGraphicsPath() = default;

    // Starts a new sub-path at inStart.
    void beginSubpath(const CPoint& inStart);
    // A line from the current point; starts a sub-path there when none is open.
    void addLine(const CPoint& inTo);
    // An arc of the ellipse inscribed in inRect. Angles in degrees, 0 to the
    // right, positive angles downwards. Clockwise on the screen the angle grows
    // from inStartAngle to inEndAngle; otherwise it shrinks. When a sub-path is
    // open a line joins its current point to the arc's start.
    void addArc(const CRect& inRect, double inStartAngle, double inEndAngle, bool inClockwise);
    void addEllipse(const CRect& inRect);
    void addRect(const CRect& inRect);
    // Joins the current point to the sub-path's start.
    void closeSubpath();

    bool isTypeOf(const char* inName) const override;

    // What the context replays; for the drawing code only.
    enum class ElementType
    {
        kBegin,
        kLine,
        kArc,
        kEllipse,
        kRect,
        kClose
    };
    struct Element
    {
        ElementType type;
        CRect rect;
        CPoint point;
        double startAngle;
        double endAngle;
        bool clockwise;
    };
    const std::vector<Element>& getElements() const { return mElements; }

private:
    std::vector<Element> mElements;
};

// Kept for the drawing call's signature: a transform applied to a path.
struct CGraphicsTransform
{
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};
