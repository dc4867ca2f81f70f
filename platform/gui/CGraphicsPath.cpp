/*
 * Records path commands as a flat list of Elements for a draw context to replay later, one
 * appended per call and in call order. Nothing is checked or drawn here. Each builder fills only
 * the fields its kind uses and leaves the rest at makeElement's values.
 */
#include "CGraphicsPath.h"

#include <cstring>

namespace
{
// Gives every element the same zero angles and clockwise true, so fields its kind does not use
// never hold leftover values; rect and point keep their zero defaults.
CGraphicsPath::Element makeElement(CGraphicsPath::ElementType inType)
{
    CGraphicsPath::Element e;
    e.type = inType;
    e.startAngle = 0;
    e.endAngle = 0;
    e.clockwise = true;
    return e;
}
} // namespace

void CGraphicsPath::beginSubpath(const CPoint& inStart)
{
    Element e = makeElement(ElementType::kBegin);
    e.point = inStart;
    mElements.push_back(e);
}

void CGraphicsPath::addLine(const CPoint& inTo)
{
    Element e = makeElement(ElementType::kLine);
    e.point = inTo;
    mElements.push_back(e);
}

void CGraphicsPath::addArc(const CRect& inRect, double inStartAngle, double inEndAngle,
                           bool inClockwise)
{
    Element e = makeElement(ElementType::kArc);
    e.rect = inRect;
    e.startAngle = inStartAngle;
    e.endAngle = inEndAngle;
    e.clockwise = inClockwise;
    mElements.push_back(e);
}

void CGraphicsPath::addEllipse(const CRect& inRect)
{
    Element e = makeElement(ElementType::kEllipse);
    e.rect = inRect;
    mElements.push_back(e);
}

void CGraphicsPath::addRect(const CRect& inRect)
{
    Element e = makeElement(ElementType::kRect);
    e.rect = inRect;
    mElements.push_back(e);
}

void CGraphicsPath::closeSubpath()
{
    mElements.push_back(makeElement(ElementType::kClose));
}

bool CGraphicsPath::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "CGraphicsPath") == 0) || CBaseObject::isTypeOf(inName);
}
