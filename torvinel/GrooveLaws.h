// The laws of the groove motion, as plain functions of the raw parameter
// values, so that the engine (audio thread) and the helix picture (window
// thread) compute the same thing from whatever values they read.
#pragma once

#include "MathConstants.h"

// Where a groove's evenly moving position x in [0, 1) sits on the pitch axis:
// x to the power of the pitch-bias exponent of raw value inPitchBias.
float BiasPositionBy(float inX, float inPitchBias);
// The inverse of BiasPositionBy.
float UnbiasPositionBy(float inX, float inPitchBias);

// inX raised to an exponent already made by BiasExponent: BiasPositionBy
// with the exponent formed once for many positions.
float RaisePosition(float inX, float inExponent);

// Piecewise-linear map of [0, 1] onto [0, 1] that sends inLoudest to 0.5.
float FadeShapeAt(float inX, float inLoudest);
// Gain of a groove at pitch position inX: a raised cosine, 0 at both ends and
// 1 at inLoudest, raised to the volume-bias exponent of inVolumeBias.
float GrooveFadeAt(float inX, float inVolumeBias, float inLoudest);
// GrooveFadeAt with the volume-bias exponent already made by BiasExponent.
float GrooveFadeWith(float inX, float inVolumeExponent, float inLoudest);

// Angle in radians at which the helix picture draws height inT.
float HelixAngleAt(float inT, int inNumGrooves, float inPhase, float inPitchBias);

// Brings a groove phase into [0, inNumGrooves). One step either way is exact
// repeated subtraction or addition; a step of any size, even one a wildly
// out-of-range "Speed" can make, ends in range instead of looping forever,
// and a phase that is no longer finite restarts at the reset phase.
float WrapGroovePhase(float inPhase, int inNumGrooves);

// The phase every reset of the engine starts the grooves from.
constexpr float kResetGroovePhase = 0.5f;
