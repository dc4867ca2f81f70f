#pragma once

#include "WaveShapeEnum.h"

// The value at inX of the join of (inX0, inY0) and (inX1, inY1) in a wave
// shape: a half cosine (sine), a straight line (saw) or a step halfway
// between the two points (square).
float InterpolateByShape(WaveShape inShape, float inX0, float inY0, float inX1, float inY1,
                         float inX);
