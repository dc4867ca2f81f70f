#pragma once

#include "Helpers.h"
#include "MathConstants.h"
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
        t = (1.0f - std::cos(t * kPi)) * 0.5f;
        return (1.0f - t) * inY0 + t * inY1;
    case kWaveShapeSaw:
        return (1.0f - t) * inY0 + t * inY1;
    case kWaveShapeSquare:
        return t < 0.5f ? inY0 : inY1;
    }
    return 0.0f;
}

// InterpolateByShape for inCount rising positions inX of one run between
// two points, into outY; the same values, computed a pass at a time so that
// the arithmetic around the cosines runs in vector registers.
inline void InterpolateRunByShape(WaveShape inShape, float inX0, float inY0, float inX1, float inY1,
                                  const float* inX, float* outY, int inCount)
{
    // SafeDivide divides unless the span is too short; this asks it once
    // for the whole run (a finite span it divides by never gives 1 / span = 0).
    const float span = inX1 - inX0;
    if (SafeDivide(1.0f, span) != 0.0f)
        for (int i = 0; i < inCount; ++i)
            outY[i] = (inX[i] - inX0) / span;
    else
        for (int i = 0; i < inCount; ++i)
            outY[i] = 0.0f;

    switch (inShape)
    {
    case kWaveShapeSine:
        for (int i = 0; i < inCount; ++i)
            outY[i] = std::cos(outY[i] * kPi);
        for (int i = 0; i < inCount; ++i)
        {
            const float t = (1.0f - outY[i]) * 0.5f;
            outY[i] = (1.0f - t) * inY0 + t * inY1;
        }
        return;
    case kWaveShapeSaw:
        for (int i = 0; i < inCount; ++i)
        {
            const float t = outY[i];
            outY[i] = (1.0f - t) * inY0 + t * inY1;
        }
        return;
    case kWaveShapeSquare:
        for (int i = 0; i < inCount; ++i)
            outY[i] = outY[i] < 0.5f ? inY0 : inY1;
        return;
    }
    for (int i = 0; i < inCount; ++i)
        outY[i] = 0.0f;
}
