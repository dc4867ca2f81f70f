#pragma once

// Small numeric helpers and the number-to-text writers behind every display
// text of the effects. All are free functions without state, except
// RandomUnit, which shares the C library's generator.

// Text sizes the writers may use, terminator included.
constexpr int kIntTextSize = 12;
constexpr int kFloatTextSize = 13;

int IntMin(int inA, int inB);
int IntMax(int inA, int inB);
// The most negative int has no positive counterpart and is returned unchanged.
int IntAbs(int inValue);

// inA if inA < inB, else inB: so inB when they are equal or either is NaN.
float FloatMin(float inA, float inB);
// inA if inA > inB, else inB (same rule as FloatMin).
float FloatMax(float inA, float inB);
// inValue with its sign bit cleared.
float FloatAbs(float inValue);

// Truncation toward zero that saturates instead of overflowing, and gives 0
// for NaN: the display laws of both effects are fed whatever a host stored.
int TruncateToInt(float inValue);

// inA / inB, or 0 when the magnitude of inB is below 0.0001, so that the
// effects' laws never produce huge or infinite quotients.
float SafeDivide(float inA, float inB);

// "-" for a negative value, then the decimal digits without leading zeros.
// Writes at most kIntTextSize bytes into outText.
void IntToText(int inValue, char* outText);

// "-" for a negative value, the integer part, a point and three decimals,
// truncated rather than rounded; trailing zeros and a bare point are removed
// (12.5 -> "12.5", 3 -> "3", 2.9996 -> "2.999"). Writes at most
// kFloatTextSize bytes into outText.
void FloatToText(float inValue, char* outText);

// A pseudo-random number in [0, 1) from the C library's rand (never seeded here).
float RandomUnit();

// Pulls the point (ioX, ioY) into the disc of radius 100.
void LimitPoint(float& ioX, float& ioY);
// LimitPoint, then a rescale by 1.414.
void LimitPointScaled(float& ioX, float& ioY);
// Angle of (inX, inY) from the positive y axis towards the positive x axis,
// in radians, -pi to pi.
float VectorAngle(float inX, float inY);

// 512, 1024 or 2048 for a value below 0.33, below 0.67, or else.
int UnitVal2Size(float inValue);
// 2, 4 or 8 by the same thresholds.
int UnitVal2Factor(float inValue);
