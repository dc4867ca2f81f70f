// How the raw parameter values (0 to 1) become what the engine uses. Every
// law is computed in single precision in a fixed order, so that the display,
// the engine and the window agree to the last bit.
#pragma once

constexpr int kFrameSize = 1024;

// Overlap factor of a "Render Level" value: 2, 4, 8 or 16 (16 also for NaN).
int OverlapFactorOf(float inRenderLevel);

// Groove count of a "Num Grooves" value: int(8 v + 0.5) + 2, kept within 2 to
// 10 for any value, because the per-groove tables hold ten entries.
int GrooveCountOf(float inNumGrooves);

// Groove rate in hertz of a "Speed" value: -20 at 0, 0 at 0.5, +20 at 1,
// exponential towards both ends. Positive rates rise, negative ones fall.
float SpeedToHz(float inValue);

// The exponent 3^(-(2 v - 1)) of the pitch and volume biases: 3 at 0, 1 at
// 0.5, 1/3 at 1.
float BiasExponent(float inValue);
