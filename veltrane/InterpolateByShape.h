#pragma once

#include "Helpers.h"
#include "WaveShapeEnum.h"

#include <cmath>

// The value at inX of the join of (inX0, inY0) and (inX1, inY1) in a wave
// shape: a half cosine (sine), a straight line (saw) or a step halfway
// between the two points (square). Inline: the pan curve evaluates it for
// every bin of every block in which a point moved.
inline float InterpolateByShape(WaveShape inShape, float inX0, float inY0, float inX1, float inY1,
                                float inX)
{
    float t = SafeDivide(inX - inX0, inX1 - inX0);
    switch (inShape)
    {
    case kWaveShapeSine:
        t = (1.0f - std::cos(t * 3.1415927f)) * 0.5f;
        return (1.0f - t) * inY0 + t * inY1;
    case kWaveShapeSaw:
        return (1.0f - t) * inY0 + t * inY1;
    case kWaveShapeSquare:
        return t < 0.5f ? inY0 : inY1;
    }
    return 0.0f;
}
