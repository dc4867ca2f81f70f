#pragma once

#include "CPParams.h"

// The laws of a control point's ten parameters, written once: the block
// stores its unit values by them, the host's texts are written by them, and
// the window's fields and graph show and report display values by them.
// Every law is computed in single precision in the order it is written.
struct PointParamLaw
{
    // The name after "CP " and the label the host shows.
    const char* mName;
    const char* mLabel;
    // The normalized field and the unit field of the block: a number for
    // the eight numeric parameters, a shape for the two LFO shapes (the
    // other of the two is null).
    Relaxed<float> CPParams::*mValue;
    Relaxed<float> CPParams::*mUnit;
    Relaxed<WaveShape> CPParams::*mShape;
    // The display value of a normalized value and back. For a number the
    // display value is its unit value; a shape is shown by its normalized
    // value, so both laws leave it as it is.
    float (*mDisplayOfValue)(float inValue);
    float (*mValueOfDisplay)(float inDisplay);
    // Writes the host's display text of a unit value; numbers only, a shape
    // is shown by its name.
    void (*mWriteUnit)(float inUnit, char* outText);
    // The display values the window's field spans: the images of 0 and 1.
    float mMinDisplay;
    float mMaxDisplay;
};

// Indexed by the point parameter number k.
extern const PointParamLaw kPointParamLaws[CPParams::kNumPointParameters];

// The display value of point parameter inK for normalized inValue, and
// back; a number that names no point parameter comes back unchanged.
float DisplayOfValue(unsigned inK, float inValue);
float ValueOfDisplay(unsigned inK, float inDisplay);

// The normalized value of an oscillator rate in Hz: the inverse of the rate
// law 19.9 v |v| + 0.1, for rates from 0.1 to 20 Hz.
float HzToLfoValue(float inHz);
// The rate in Hz that a normalized value selects (the signed square law).
float LfoValueToHz(float inValue);

// "c0" for pitch 0, "c5" for 60 to 60.99..., "c10" for 120: the note of the
// whole semitone within its octave, then the octave.
void PitchToNoteName(char* outText, float inPitch);
