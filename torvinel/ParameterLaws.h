// How the raw parameter values (0 to 1) become what the engine and the window
// use. Every law is computed in single precision in a fixed order, so that
// the display, the engine and the window agree to the last bit; the
// parameter table (ParameterTable) writes the host's texts by these laws.
#pragma once

constexpr int kFrameSize = 1024;

// Overlap factor of a "Render Level" value: 2, 4, 8 or 16 (16 also for NaN).
int OverlapFactorOf(float inRenderLevel);

// The window's menu entry (0 to 3) of a "Render Level" value: int(4 v). The
// value 1 gives 4, an entry the menu does not have.
int RenderMenuEntryOf(float inRenderLevel);
// The "Render Level" value the window sets for a menu entry: 0.1 into the
// entry's quarter (0.1, 0.35, 0.6 or 0.85), clear of every threshold.
float RenderLevelOfMenuEntry(int inEntry);

// Groove count of a "Num Grooves" value: int(8 v + 0.5) + 2, kept within 2 to
// 10 for any value, because the per-groove tables hold ten entries.
int GrooveCountOf(float inNumGrooves);

// Range in semitones of a "Range" value: 48 v.
float RangeOf(float inValue);

// Groove rate in hertz of a "Speed" value: -20 at 0, 0 at 0.5, +20 at 1,
// exponential towards both ends. Positive rates rise, negative ones fall.
float SpeedToHz(float inValue);

// Pitch or volume bias b of a "Pitch Bias" or "Volume Bias" value: 2 v - 1.
float BiasOf(float inValue);
// The exponent 3^(-b) of the pitch and volume biases for a raw value: 3 at
// 0, 1 at 0.5, 1/3 at 1.
float BiasExponent(float inValue);

// Gain factor of a "Dry Out Lvl" or "Wet Out Lvl" value: 1.2 v, so that
// 5/6 is unity (the dry path then halves it).
float LevelGainOf(float inValue);
