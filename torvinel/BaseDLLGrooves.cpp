// The groove motion: once per analysis frame every groove moves on along the
// cycle and gets its pitch ratio and gain for that frame.
#include "BaseDLL.h"
#include "GrooveLaws.h"
#include "ParameterLaws.h"

#include <cmath>

void BaseDLL::UpdateGrooves(float inDt)
{
    const int count = mNumGrooves;
    const float n = static_cast<float>(count);
    float phase = mGroovePhase;
    phase = inDt * SpeedToHz(Param(kSpeed)) / n + phase;
    phase = WrapGroovePhase(phase, count);
    mGroovePhase = phase;

    const float range = RangeOf(Param(kRange));
    const float halfDown = range * -0.5f;
    // The bias exponents are the same for every groove: two powers a frame
    // instead of two a groove.
    const float pitchExponent = BiasExponent(Param(kPitchBias));
    const float volumeExponent = BiasExponent(Param(kVolumeBias));
    const float loudest = Param(kLoudestPitch);
    for (int i = 0; i < count; ++i)
    {
        const float x = static_cast<float>(i) / n + phase;
        const float evenPosition = x - std::trunc(x);
        const float position = RaisePosition(evenPosition, pitchExponent);
        mGrooves.mGain[i] = GrooveFadeWith(position, volumeExponent, loudest);
        // R (position - 0.5) semitones.
        const float semitones = position * range + halfDown;
        mGrooves.mRatio[i] =
            static_cast<float>(std::pow(2.0, static_cast<double>(semitones / 12.0f)));
    }
}

float BaseDLL::BiasPosition(float inX) const
{
    return BiasPositionBy(inX, Param(kPitchBias));
}

float BaseDLL::UnbiasPosition(float inX) const
{
    return UnbiasPositionBy(inX, Param(kPitchBias));
}

float BaseDLL::FadeShape(float inX) const
{
    return FadeShapeAt(inX, Param(kLoudestPitch));
}

float BaseDLL::GrooveFade(float inX, float inVolumeBias) const
{
    return GrooveFadeAt(inX, inVolumeBias, Param(kLoudestPitch));
}

float BaseDLL::HelixAngle(float inT) const
{
    return HelixAngleAt(inT, GetNumGrooves(), GetGroovePhase(), Param(kPitchBias));
}
