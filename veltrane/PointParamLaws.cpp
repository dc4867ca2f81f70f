#include "PointParamLaws.h"

#include "Helpers.h"

#include <cmath>
#include <cstring>

namespace
{
const char* const kNoteNames[12] = {"c",  "c#", "d",  "d#", "e",  "f",
                                    "f#", "g",  "g#", "a",  "a#", "b"};

// Pan position -1 (left) to +1 (right).
float PanOfValue(float inValue)
{
    return 2.0f * inValue - 1.0f;
}
float ValueOfPan(float inPan)
{
    return (inPan + 1.0f) * 0.5f;
}

// Semitones above the reference pitch, 0 to 120.
float PitchOfValue(float inValue)
{
    return 120.0f * inValue;
}
float ValueOfPitch(float inPitch)
{
    return inPitch / 120.0f;
}

// The pitch oscillator's depth in semitones, 0 to 48.
float PitchDepthOfValue(float inValue)
{
    return 48.0f * inValue;
}
float ValueOfPitchDepth(float inDepth)
{
    return inDepth / 48.0f;
}

// A start phase in degrees, 0 to 360.
float PhaseOfValue(float inValue)
{
    return 360.0f * inValue;
}
float ValueOfPhase(float inPhase)
{
    return inPhase / 360.0f;
}

// The pan oscillator's depth in pan units, and the shapes, which the window
// shows normalized.
float SameValue(float inValue)
{
    return inValue;
}

void WriteNoteName(float inPitch, char* outText)
{
    PitchToNoteName(outText, inPitch);
}
} // namespace

// Rows in k order; a row's unit law is also the display law the window uses.
constexpr PointParamLaw kPointParamLaws[CPParams::kNumPointParameters] = {
    {"Pan", "", &CPParams::mPanValue, &CPParams::mHomePan, nullptr, PanOfValue, ValueOfPan,
     FloatToText, -1.0f, 1.0f},
    {"Pitch", "", &CPParams::mPitchValue, &CPParams::mHomePitch, nullptr, PitchOfValue,
     ValueOfPitch, WriteNoteName, 0.0f, 120.0f},
    {"Pan LFO Freq", "Hz", &CPParams::mPanLfoFreqValue, &CPParams::mPanLfoFreq, nullptr,
     LfoValueToHz, HzToLfoValue, FloatToText, 0.1f, 20.0f},
    {"Pitch LFO Freq", "Hz", &CPParams::mPitchLfoFreqValue, &CPParams::mPitchLfoFreq, nullptr,
     LfoValueToHz, HzToLfoValue, FloatToText, 0.1f, 20.0f},
    {"Pan LFO Amp", "", &CPParams::mPanLfoAmpValue, &CPParams::mPanLfoAmp, nullptr, SameValue,
     SameValue, FloatToText, 0.0f, 1.0f},
    {"Pitch LFO Amp", "", &CPParams::mPitchLfoAmpValue, &CPParams::mPitchLfoAmp, nullptr,
     PitchDepthOfValue, ValueOfPitchDepth, FloatToText, 0.0f, 48.0f},
    {"Pan LFO Phase", "deg.", &CPParams::mPanLfoPhaseValue, &CPParams::mPanLfoPhase, nullptr,
     PhaseOfValue, ValueOfPhase, FloatToText, 0.0f, 360.0f},
    {"Pitch LFO Phase", "deg.", &CPParams::mPitchLfoPhaseValue, &CPParams::mPitchLfoPhase, nullptr,
     PhaseOfValue, ValueOfPhase, FloatToText, 0.0f, 360.0f},
    {"Pan LFO Shape", "", &CPParams::mPanLfoShapeValue, nullptr, &CPParams::mPanLfoShape, SameValue,
     SameValue, nullptr, 0.0f, 1.0f},
    {"Pitch LFO Shape", "", &CPParams::mPitchLfoShapeValue, nullptr, &CPParams::mPitchLfoShape,
     SameValue, SameValue, nullptr, 0.0f, 1.0f},
};

float DisplayOfValue(unsigned inK, float inValue)
{
    return inK < CPParams::kNumPointParameters ? kPointParamLaws[inK].mDisplayOfValue(inValue)
                                               : inValue;
}

float ValueOfDisplay(unsigned inK, float inDisplay)
{
    return inK < CPParams::kNumPointParameters ? kPointParamLaws[inK].mValueOfDisplay(inDisplay)
                                               : inDisplay;
}

float HzToLfoValue(float inHz)
{
    return std::sqrt(std::fabs(inHz - 0.1f) / 19.9f);
}

float LfoValueToHz(float inValue)
{
    return inValue * std::fabs(inValue) * 19.9f + 0.1f;
}

void PitchToNoteName(char* outText, float inPitch)
{
    // Pitches come from 0..1 values; anything else is held to a range in
    // which the name index stays in 0..11.
    const int semitone = IntMax(0, IntMin(1000000, TruncateToInt(inPitch)));
    std::strcpy(outText, kNoteNames[semitone % 12]);
    IntToText(semitone / 12, outText + std::strlen(outText));
}
