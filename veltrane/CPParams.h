#pragma once

#include "Relaxed.h"
#include "WaveShapeEnum.h"

// The ten parameters of one control point. Each is kept twice: the
// normalized value the host sees (what programs store and report) and,
// beside it, the same value in the unit the effect computes with. Only
// SetParam writes either, and it writes both together. Which fields belong
// to which parameter, and the laws between them, are the table of
// PointParamLaws.
//
// The effect writes a block under its lock; the host's getters and the
// window read single fields without it, hence whole-word relaxed fields.
class CPParams
{
public:
    // Point parameter numbers k, in the order the host sees them
    // (host index 2 + 10 c + k for point c).
    enum
    {
        kPan = 0,
        kPitch,
        kPanLfoFreq,
        kPitchLfoFreq,
        kPanLfoAmp,
        kPitchLfoAmp,
        kPanLfoPhase,
        kPitchLfoPhase,
        kPanLfoShape,
        kPitchLfoShape,
        kNumPointParameters
    };

    // Every parameter at its default: pitch 60 ("c5"), pan centre, both
    // rates 1 Hz, no depth, start phases 0, sine shapes.
    CPParams();

    // Stores a normalized value and its unit value. Unless inForce is set, a
    // value equal to the stored one is not stored again. Answers whether it
    // stored, which is how callers learn that a parameter really changed.
    bool SetParam(unsigned inK, bool inForce, float inValue);
    float GetParam(unsigned inK) const;
    // "CP " and the parameter's name; at most 19 bytes with the terminator.
    void GetParamName(unsigned inK, char* outText) const;
    void GetParamLabel(unsigned inK, char* outText) const;
    void GetParamDisplay(unsigned inK, char* outText) const;

    Relaxed<float> mPitchValue;
    Relaxed<float> mPanValue;
    Relaxed<float> mPitchLfoFreqValue;
    Relaxed<float> mPitchLfoAmpValue;
    Relaxed<float> mPanLfoFreqValue;
    Relaxed<float> mPanLfoAmpValue;
    Relaxed<float> mPanLfoPhaseValue;
    Relaxed<float> mPitchLfoPhaseValue;
    Relaxed<float> mPanLfoShapeValue;
    Relaxed<float> mPitchLfoShapeValue;

    // Semitones above the reference pitch (65.406395 Hz), 0 to 120.
    Relaxed<float> mHomePitch;
    // -1 (left) to +1 (right).
    Relaxed<float> mHomePan;
    // Hz, 0.1 to 20.
    Relaxed<float> mPitchLfoFreq;
    // Semitones, 0 to 48.
    Relaxed<float> mPitchLfoAmp;
    // Hz, 0.1 to 20.
    Relaxed<float> mPanLfoFreq;
    // Pan units, 0 to 1.
    Relaxed<float> mPanLfoAmp;
    // Degrees, 0 to 360.
    Relaxed<float> mPanLfoPhase;
    Relaxed<float> mPitchLfoPhase;
    Relaxed<WaveShape> mPanLfoShape;
    Relaxed<WaveShape> mPitchLfoShape;
};

// The host's parameter map: 0 "Num CPs", 1 "Interp Shape", then the ten
// parameters of each control point in turn. The window's controls carry
// these indices as their tags.
constexpr int kNumControlPoints = 5;
constexpr int kParamNumCPs = 0;
constexpr int kParamInterpShape = 1;
constexpr int kFirstPointParam = 2;
constexpr int kNumParameters = kFirstPointParam + CPParams::kNumPointParameters * kNumControlPoints;

// Host index of point parameter inK of point inPoint.
constexpr int PointParamIndex(int inPoint, int inK)
{
    return kFirstPointParam + CPParams::kNumPointParameters * inPoint + inK;
}
// Whether a host index names a point parameter.
constexpr bool IsPointParamIndex(int inIndex)
{
    return inIndex >= kFirstPointParam && inIndex < kNumParameters;
}
// The point, and the point parameter, a point parameter's index names.
constexpr int PointOfParamIndex(int inIndex)
{
    return (inIndex - kFirstPointParam) / CPParams::kNumPointParameters;
}
constexpr unsigned KindOfParamIndex(int inIndex)
{
    return static_cast<unsigned>((inIndex - kFirstPointParam) % CPParams::kNumPointParameters);
}
