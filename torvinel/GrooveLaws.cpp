#include "GrooveLaws.h"

#include "Helpers.h"
#include "ParameterLaws.h"

#include <cmath>

namespace
{

float PowerOf(float inBase, float inExponent)
{
    // A bias of 0.5 makes the exponent exactly 1, and any number to the
    // power 1 is itself: the engine skips most of its powers at the defaults.
    if (inExponent == 1.0f && inBase == inBase)
        return inBase;
    return static_cast<float>(
        std::pow(static_cast<double>(inBase), static_cast<double>(inExponent)));
}

} // namespace

float BiasPositionBy(float inX, float inPitchBias)
{
    return RaisePosition(inX, BiasExponent(inPitchBias));
}

float RaisePosition(float inX, float inExponent)
{
    return PowerOf(inX, inExponent);
}

float UnbiasPositionBy(float inX, float inPitchBias)
{
    return PowerOf(inX, SafeDivide(1.0f, BiasExponent(inPitchBias)));
}

float FadeShapeAt(float inX, float inLoudest)
{
    if (inLoudest > inX)
        return SafeDivide(0.5f * inX, inLoudest);
    if (inX > inLoudest)
        return 1.0f - SafeDivide(0.5f * (1.0f - inX), 1.0f - inLoudest);
    return 0.5f;
}

float GrooveFadeAt(float inX, float inVolumeBias, float inLoudest)
{
    return GrooveFadeWith(inX, BiasExponent(inVolumeBias), inLoudest);
}

float GrooveFadeWith(float inX, float inVolumeExponent, float inLoudest)
{
    const float c = std::cos(FadeShapeAt(inX, inLoudest) * kTwoPi);
    const float v = c * -0.5f + 0.5f;
    return PowerOf(v, inVolumeExponent);
}

float HelixAngleAt(float inT, int inNumGrooves, float inPhase, float inPitchBias)
{
    const float u = UnbiasPositionBy(inT, inPitchBias);
    const float a = static_cast<float>(inNumGrooves) * u * 0.5f + -0.5f * inPhase;
    return a * kTwoPi;
}

float WrapGroovePhase(float inPhase, int inNumGrooves)
{
    const float n = static_cast<float>(inNumGrooves);
    if (!std::isfinite(inPhase))
        return kResetGroovePhase;
    // fmod is exact, so it gives what repeated subtraction would have given
    // wherever that subtraction is exact, without its unbounded loop.
    if (inPhase >= 2.0f * n || inPhase < -n)
        inPhase = std::fmod(inPhase, n);
    while (inPhase >= n)
        inPhase -= n;
    while (inPhase < 0.0f)
        inPhase += n;
    return inPhase;
}
