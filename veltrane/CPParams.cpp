#include "CPParams.h"

#include "Helpers.h"

#include <cmath>
#include <cstring>

namespace
{
const char* const kParamNames[CPParams::kNumParams] = {
    "Pan",           "Pitch",         "Pan LFO Freq",    "Pitch LFO Freq", "Pan LFO Amp",
    "Pitch LFO Amp", "Pan LFO Phase", "Pitch LFO Phase", "Pan LFO Shape",  "Pitch LFO Shape"};

const char* const kParamLabels[CPParams::kNumParams] = {"", "",     "Hz",   "Hz", "",
                                                        "", "deg.", "deg.", "",   ""};

const char* const kNoteNames[12] = {"c",  "c#", "d",  "d#", "e",  "f",
                                    "f#", "g",  "g#", "a",  "a#", "b"};
} // namespace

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

CPParams::CPParams()
{
    SetParam(kPitch, true, 0.5f);
    SetParam(kPan, true, 0.5f);
    SetParam(kPitchLfoFreq, true, HzToLfoValue(1.0f));
    SetParam(kPanLfoFreq, true, HzToLfoValue(1.0f));
    SetParam(kPitchLfoAmp, true, 0.0f);
    SetParam(kPanLfoAmp, true, 0.0f);
    SetParam(kPanLfoPhase, true, 0.0f);
    SetParam(kPitchLfoPhase, true, 0.0f);
    SetParam(kPanLfoShape, true, 0.0f);
    SetParam(kPitchLfoShape, true, 0.0f);
}

Relaxed<float>* CPParams::NormalizedField(unsigned inK)
{
    switch (inK)
    {
    case kPan:
        return &mPanValue;
    case kPitch:
        return &mPitchValue;
    case kPanLfoFreq:
        return &mPanLfoFreqValue;
    case kPitchLfoFreq:
        return &mPitchLfoFreqValue;
    case kPanLfoAmp:
        return &mPanLfoAmpValue;
    case kPitchLfoAmp:
        return &mPitchLfoAmpValue;
    case kPanLfoPhase:
        return &mPanLfoPhaseValue;
    case kPitchLfoPhase:
        return &mPitchLfoPhaseValue;
    case kPanLfoShape:
        return &mPanLfoShapeValue;
    case kPitchLfoShape:
        return &mPitchLfoShapeValue;
    default:
        return nullptr;
    }
}

bool CPParams::SetParam(unsigned inK, bool inForce, float inValue)
{
    Relaxed<float>* normalized = NormalizedField(inK);
    if (!normalized)
        return false;
    if (!inForce && inValue == normalized->Load())
        return false;
    normalized->Store(inValue);
    switch (inK)
    {
    case kPan:
        mHomePan = 2.0f * inValue - 1.0f;
        break;
    case kPitch:
        mHomePitch = 120.0f * inValue;
        break;
    case kPanLfoFreq:
        mPanLfoFreq = LfoValueToHz(inValue);
        break;
    case kPitchLfoFreq:
        mPitchLfoFreq = LfoValueToHz(inValue);
        break;
    case kPanLfoAmp:
        mPanLfoAmp = inValue;
        break;
    case kPitchLfoAmp:
        mPitchLfoAmp = 48.0f * inValue;
        break;
    case kPanLfoPhase:
        mPanLfoPhase = 360.0f * inValue;
        break;
    case kPitchLfoPhase:
        mPitchLfoPhase = 360.0f * inValue;
        break;
    case kPanLfoShape:
        mPanLfoShape = UnitVal2WaveShape(inValue);
        break;
    case kPitchLfoShape:
        mPitchLfoShape = UnitVal2WaveShape(inValue);
        break;
    }
    return true;
}

float CPParams::GetParam(unsigned inK) const
{
    const Relaxed<float>* normalized = const_cast<CPParams*>(this)->NormalizedField(inK);
    return normalized ? normalized->Load() : 0.0f;
}

void CPParams::GetParamName(unsigned inK, char* outText) const
{
    std::strcpy(outText, "CP ");
    if (inK < kNumParams)
        std::strcat(outText, kParamNames[inK]);
}

void CPParams::GetParamLabel(unsigned inK, char* outText) const
{
    if (inK < kNumParams)
        std::strcpy(outText, kParamLabels[inK]);
}

void CPParams::GetParamDisplay(unsigned inK, char* outText) const
{
    switch (inK)
    {
    case kPan:
        FloatToText(mHomePan, outText);
        break;
    case kPitch:
        PitchToNoteName(outText, mHomePitch);
        break;
    case kPanLfoFreq:
        FloatToText(mPanLfoFreq, outText);
        break;
    case kPitchLfoFreq:
        FloatToText(mPitchLfoFreq, outText);
        break;
    case kPanLfoAmp:
        FloatToText(mPanLfoAmp, outText);
        break;
    case kPitchLfoAmp:
        FloatToText(mPitchLfoAmp, outText);
        break;
    case kPanLfoPhase:
        FloatToText(mPanLfoPhase, outText);
        break;
    case kPitchLfoPhase:
        FloatToText(mPitchLfoPhase, outText);
        break;
    case kPanLfoShape:
        WaveShape2Name(outText, mPanLfoShape);
        break;
    case kPitchLfoShape:
        WaveShape2Name(outText, mPitchLfoShape);
        break;
    default:
        break;
    }
}
