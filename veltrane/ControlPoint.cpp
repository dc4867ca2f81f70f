#include "ControlPoint.h"

#include "BaseDLL.h"
#include "CPParams.h"
#include "MathConstants.h"

#include <cmath>

namespace
{
constexpr float kTwoOverPi = 0.63661975f;

// Brings a phase back into 0..2 pi. A phase of exactly 2 pi stays. An
// ordinary block moves a phase by less than a turn, so one subtraction
// does; the remainder covers absurd rates or steps, which repeated
// subtraction would never bring down (or would take forever to), and a
// phase that is not a number restarts at 0.
float WrapPhase(float inPhase)
{
    float phase = inPhase;
    if (phase > kTwoPi)
    {
        phase -= kTwoPi;
        if (phase > kTwoPi)
            phase = std::fmod(phase, kTwoPi);
    }
    else if (phase < 0.0f)
    {
        phase = std::fmod(phase, kTwoPi) + kTwoPi;
    }
    if (!(phase >= 0.0f && phase <= kTwoPi))
        phase = 0.0f;
    return phase;
}

// Limits a position to lo..hi; a NaN (from absurd parameter values outside
// the host's 0..1) is taken as lo, so the curve never receives one.
float Limit(float inValue, float inLo, float inHi)
{
    const float value = inValue > inLo ? inValue : inLo;
    return value < inHi ? value : inHi;
}
} // namespace

ControlPoint::ControlPoint(int inIndex, BaseDLL* inOwner)
    : mPitchPhase(0.0f), mPanPhase(0.0f), mPitch(0.0f), mPan(0.0f), mIndex(inIndex), mOwner(inOwner)
{
    Restart();
}

void ControlPoint::Restart()
{
    const CPParams& block = mOwner->GetCPParams(mIndex);
    mPitchPhase = block.mPitchLfoPhase * kTwoPi / 360.0f;
    mPanPhase = kTwoPi * block.mPanLfoPhase / 360.0f;
    Advance(0.0f);
}

bool ControlPoint::Advance(float inDt)
{
    const CPParams& block = mOwner->GetCPParams(mIndex);
    bool changed = false;

    mPitchPhase = WrapPhase(inDt * block.mPitchLfoFreq * kTwoPi + mPitchPhase);
    mPanPhase = WrapPhase(inDt * block.mPanLfoFreq * kTwoPi + mPanPhase);

    const float pitch =
        Limit(LfoWave(block.mPitchLfoShape, mPitchPhase) * block.mPitchLfoAmp + block.mHomePitch,
              0.0f, 120.0f);
    if (pitch != mPitch)
    {
        mPitch = pitch;
        changed = true;
    }
    const float pan = Limit(
        LfoWave(block.mPanLfoShape, mPanPhase) * block.mPanLfoAmp + block.mHomePan, -1.0f, 1.0f);
    if (pan != mPan)
    {
        mPan = pan;
        changed = true;
    }
    return changed;
}

float ControlPoint::LfoWave(WaveShape inShape, float inPhase)
{
    switch (inShape)
    {
    case kWaveShapeSine:
        return std::sin(inPhase);
    case kWaveShapeSaw:
    {
        float v = inPhase * kTwoOverPi;
        if (v > 1.0f)
            v = 2.0f - v;
        if (v < -1.0f)
            v = -2.0f - v;
        return v;
    }
    case kWaveShapeSquare:
        return inPhase < kPi ? 1.0f : -1.0f;
    }
    return 0.0f;
}
