/*
 * Turns raw 0..1 parameter values into the numbers the engine uses, all in single precision:
 * thresholds for the overlap factor and the menu entry, a rounded and capped groove count, and
 * linear or exponential scalings for range, speed, bias and level.
 */
#include "ParameterLaws.h"

#include "Helpers.h"

#include <cmath>

int OverlapFactorOf(float inRenderLevel)
{
    if (inRenderLevel < 0.25f)
        return 2;
    if (inRenderLevel < 0.5f)
        return 4;
    if (inRenderLevel < 0.75f)
        return 8;
    return 16;
}

int RenderMenuEntryOf(float inRenderLevel)
{
    return TruncateToInt(inRenderLevel * 4.0f);
}

float RenderLevelOfMenuEntry(int inEntry)
{
    return static_cast<float>(inEntry) * 0.25f + 0.1f;
}

int GrooveCountOf(float inNumGrooves)
{
    // A value of 0.25 gives steps 2.5, which truncates to 2 and makes four grooves; a value of 1
    // gives 8.5 and hits the cap of ten.
    const float steps = 8.0f * inNumGrooves + 0.5f;
    if (!(steps >= 0.0f))
        return 2; // negative or NaN
    if (steps >= 8.0f)
        return 10;
    return static_cast<int>(steps) + 2;
}

float RangeOf(float inValue)
{
    return 48.0f * inValue;
}

float SpeedToHz(float inValue)
{
    const float t = 2.0f * FloatAbs(inValue - 0.5f);
    // At 0.75, t is 0.5 and p is about 31.62, giving about +0.61 Hz; subtracting 1 and dividing by
    // 999 make the ends exactly 0 and ±20.
    const float p = static_cast<float>(std::pow(1000.0, static_cast<double>(t)));
    const float sign = inValue < 0.5f ? -1.0f : 1.0f;
    return (p - 1.0f) * 20.0f * sign / 999.0f;
}

float BiasOf(float inValue)
{
    return 2.0f * inValue - 1.0f;
}

float BiasExponent(float inValue)
{
    const float power = -BiasOf(inValue);
    return static_cast<float>(std::pow(3.0, static_cast<double>(power)));
}

float LevelGainOf(float inValue)
{
    return 1.2f * inValue;
}
