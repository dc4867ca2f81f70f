/*
 * Sets up the effect's programs: the constructor makes a "blank" program and LoadPreset rewrites
 * one as factory preset 0 to 5. The point count and the join shape are stored as normalized
 * values. Point settings go into the CPParams blocks through SetParam: rates are converted by
 * HzToLfoValue and shapes by WaveShape2UnitVal, while pitch, pan, depth and phase are passed as
 * given.
 */
#include "PanProgram.h"

#include "PointParamLaws.h"

#include <cstring>

// Value 0 selects no points, since NumCPsFromValue gives 0 for it; sine's value is 0.5 / 3, about
// 0.167.
PanProgram::PanProgram() : mNumCPsValue(0.0f), mShapeValue(WaveShape2UnitVal(kWaveShapeSine))
{
    SetName("blank");
}

float PanProgram::NumCPsToValue(int inNumCPs)
{
    if (inNumCPs >= kNumControlPoints)
        return 1.0f;
    // For example, 2 points give 2.5 / 5 = 0.5, which NumCPsFromValue reads back as int(2.5) = 2.
    return (static_cast<float>(inNumCPs) + 0.5f) / 5.0f;
}

int PanProgram::NumCPsFromValue(float inValue)
{
    const float scaled = 5.0f * inValue;
    // Negative values and NaN fail this test and select no points.
    if (!(scaled >= 1.0f))
        return 0;
    if (scaled >= static_cast<float>(kNumControlPoints))
        return kNumControlPoints;
    return static_cast<int>(scaled);
}

void PanProgram::SetName(const char* inName)
{
    std::memset(mName, 0, sizeof(mName));
    // The zeroed buffer and the copy limit of 23 keep the last byte a terminator; longer names are
    // cut.
    std::strncpy(mName, inName, kProgramNameSize - 1);
}

void PanProgram::SetPoint(int inPoint, float inPitch, float inPan)
{
    mCPParams[inPoint].SetParam(CPParams::kPitch, false, inPitch);
    mCPParams[inPoint].SetParam(CPParams::kPan, false, inPan);
}

void PanProgram::SetPanLfo(int inPoint, float inDepth, float inHz, float inPhase, WaveShape inShape)
{
    CPParams& block = mCPParams[inPoint];
    block.SetParam(CPParams::kPanLfoAmp, false, inDepth);
    // Rates are stored as normalized values: 0.5 Hz gives sqrt(0.4 / 19.9), about 0.142.
    block.SetParam(CPParams::kPanLfoFreq, false, HzToLfoValue(inHz));
    block.SetParam(CPParams::kPanLfoPhase, false, inPhase);
    block.SetParam(CPParams::kPanLfoShape, false, WaveShape2UnitVal(inShape));
}

void PanProgram::SetPitchLfo(int inPoint, float inDepth, float inHz, WaveShape inShape)
{
    CPParams& block = mCPParams[inPoint];
    block.SetParam(CPParams::kPitchLfoAmp, false, inDepth);
    block.SetParam(CPParams::kPitchLfoFreq, false, HzToLfoValue(inHz));
    block.SetParam(CPParams::kPitchLfoShape, false, WaveShape2UnitVal(inShape));
}

void PanProgram::LoadPreset(int inPreset)
{
    switch (inPreset)
    {
    case 0:
        SetName("Static Shelf");
        mNumCPsValue = NumCPsToValue(2);
        mShapeValue = WaveShape2UnitVal(kWaveShapeSaw);
        SetPoint(0, 0.9f, 0.1f);
        SetPoint(1, 0.1f, 0.9f);
        break;
    case 1:
        // Pairs of points swing across the field in opposite directions.
        SetName("Converger");
        mNumCPsValue = NumCPsToValue(4);
        mShapeValue = WaveShape2UnitVal(kWaveShapeSine);
        SetPoint(0, 0.8f, 0.0f);
        SetPanLfo(0, 1.0f, 0.5f);
        SetPoint(1, 0.6f, 1.0f);
        // Phase 0.5 is 180 degrees, so points 1 and 3 swing opposite to points 0 and 2.
        SetPanLfo(1, 1.0f, 0.5f, 0.5f);
        SetPoint(2, 0.4f, 0.0f);
        SetPanLfo(2, 1.0f, 0.5f);
        SetPoint(3, 0.2f, 1.0f);
        SetPanLfo(3, 1.0f, 0.5f, 0.5f);
        break;
    case 2:
        SetName("Sweep");
        mNumCPsValue = NumCPsToValue(4);
        mShapeValue = WaveShape2UnitVal(kWaveShapeSquare);
        SetPoint(0, 0.65f, 0.6f);
        SetPoint(1, 0.55f, 0.0f);
        SetPoint(2, 0.45f, 1.0f);
        SetPoint(3, 0.35f, 0.4f);
        // A rate of 0.1 Hz is the bottom of the range and stores 0.
        for (int c = 0; c < 4; ++c)
            SetPitchLfo(c, 0.6f, 0.1f, kWaveShapeSaw);
        break;
    case 3:
        SetName("Phase Cycle");
        mNumCPsValue = NumCPsToValue(5);
        mShapeValue = WaveShape2UnitVal(kWaveShapeSine);
        for (int c = 0; c < 5; ++c)
        {
            // Pitches fall from 5/6 for point 0 to 1/6 for point 4; phases step by 0.2, which is
            // 72 degrees.
            SetPoint(c, static_cast<float>(5 - c) / 6.0f, 0.5f);
            SetPanLfo(c, 1.0f, 1.0f, 0.2f * static_cast<float>(c));
        }
        break;
    case 4:
        // Point 0's pitch swing crosses point 1, so the two swap order.
        SetName("LFO Order Swap");
        mNumCPsValue = NumCPsToValue(2);
        mShapeValue = WaveShape2UnitVal(kWaveShapeSine);
        SetPoint(0, 1.0f, 0.5f);
        SetPanLfo(0, 1.0f, 2.5f);
        SetPitchLfo(0, 1.0f, 1.0f);
        SetPoint(1, 0.75f, 0.5f);
        break;
    case 5:
        SetName("Crazy");
        mNumCPsValue = NumCPsToValue(3);
        mShapeValue = WaveShape2UnitVal(kWaveShapeSine);
        SetPoint(0, 0.0f, 0.5f);
        SetPanLfo(0, 1.0f, 1.0f);
        SetPoint(1, 0.5f, 0.5f);
        SetPanLfo(1, 1.0f, 1.0f, 0.5f);
        SetPitchLfo(1, 1.0f, 0.1f, kWaveShapeSaw);
        SetPoint(2, 1.0f, 0.5f);
        // 12 Hz stores sqrt(11.9 / 19.9), about 0.773.
        SetPanLfo(2, 1.0f, 12.0f, 0.0f, kWaveShapeSquare);
        break;
    // Any other number resets only the name, the count and the join shape; the point blocks keep
    // their earlier values.
    default:
        SetName("blank");
        mNumCPsValue = 0.0f;
        mShapeValue = WaveShape2UnitVal(kWaveShapeSine);
        break;
    }
}
