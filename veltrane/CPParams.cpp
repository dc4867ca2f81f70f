/*
 * Each control-point parameter is kept as its normalized host value plus its working value, both
 * reached through the kPointParamLaws table. Each table entry points at the normalized field and
 * at either a wave-shape field or a unit field with its conversion and text functions. SetParam
 * writes both together, and every getter goes through the same table; an index of
 * kNumPointParameters or more leaves the value, label and display alone and the name a bare "CP ".
 */
#include "CPParams.h"

#include "PointParamLaws.h"

#include <cstring>

CPParams::CPParams()
{
    // Each default is forced, so it is written without being compared with whatever the fields
    // hold now.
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

bool CPParams::SetParam(unsigned inK, bool inForce, float inValue)
{
    if (inK >= kNumPointParameters)
        return false;
    const PointParamLaw& law = kPointParamLaws[inK];
    Relaxed<float>& normalized = this->*law.mValue;
    // A NaN never compares equal, so it is stored even without inForce.
    if (!inForce && inValue == normalized.Load())
        return false;
    normalized.Store(inValue);
    // Shape parameters keep the WaveShape picked from the normalized value instead of a unit
    // float.
    if (law.mShape)
        (this->*law.mShape).Store(UnitVal2WaveShape(inValue));
    else
        (this->*law.mUnit).Store(law.mDisplayOfValue(inValue));
    return true;
}

float CPParams::GetParam(unsigned inK) const
{
    return inK < kNumPointParameters ? (this->*kPointParamLaws[inK].mValue).Load() : 0.0f;
}

void CPParams::GetParamName(unsigned inK, char* outText) const
{
    std::strcpy(outText, "CP ");
    if (inK < kNumPointParameters)
        std::strcat(outText, kPointParamLaws[inK].mName);
}

void CPParams::GetParamLabel(unsigned inK, char* outText) const
{
    if (inK < kNumPointParameters)
        std::strcpy(outText, kPointParamLaws[inK].mLabel);
}

void CPParams::GetParamDisplay(unsigned inK, char* outText) const
{
    if (inK >= kNumPointParameters)
        return;
    const PointParamLaw& law = kPointParamLaws[inK];
    if (law.mShape)
        WaveShape2Name(outText, this->*law.mShape);
    else
        law.mWriteUnit(this->*law.mUnit, outText);
}
