#pragma once

// Drawing routines the effects' controls share.

#include "CColor.h"
#include "CDrawContext.h"
#include "CPoint.h"

// The four corners of the quadrilateral that DrawThickLine draws, in the
// order from - offset, from + offset, to + offset, to - offset. The offset
// is the direction from-to turned by a quarter turn, scaled to inHalfWidth
// pixels in whole numbers rounded away from zero.
void ThickLineCorners(const CPoint& inFrom, const CPoint& inTo, int inHalfWidth,
                      CPoint outCorners[4]);

// The segment inFrom-inTo as a quadrilateral inHalfWidth pixels to both
// sides, filled and framed in inColour with the context's line width and
// style. User-interface thread only: the corners live in one shared array.
void DrawThickLine(CDrawContext* inContext, const CPoint& inFrom, const CPoint& inTo,
                   int inHalfWidth, const CColor& inColour);

// A solid line from inFrom to inFrom + (inDx, inDy) with a head of two
// strokes inHeadSize pixels long along each axis, at 45 degrees to the line
// when it runs along an axis.
void DrawArrowWithHead(CDrawContext* inContext, const CPoint& inFrom, int inDx, int inDy,
                       const CColor& inColour, int inHeadSize);
