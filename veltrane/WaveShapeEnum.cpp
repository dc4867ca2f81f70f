#include "WaveShapeEnum.h"

#include "Assert.h"

#include <cstring>

float WaveShape2UnitVal(WaveShape inShape)
{
    return (static_cast<float>(inShape) + 0.5f) / 3.0f;
}

WaveShape UnitVal2WaveShape(float inValue)
{
    const float scaled = 3.0f * inValue;
    // Compared before truncating so that no float is cast out of int range.
    if (!(scaled >= 1.0f))
        return kWaveShapeSine;
    if (scaled >= 2.0f)
        return kWaveShapeSquare;
    return kWaveShapeSaw;
}

void WaveShape2Name(char* outText, WaveShape inShape)
{
    switch (inShape)
    {
    case kWaveShapeSine:
        std::strcpy(outText, "sine");
        return;
    case kWaveShapeSaw:
        std::strcpy(outText, "saw");
        return;
    case kWaveShapeSquare:
        std::strcpy(outText, "square");
        return;
    }
    // Stored shapes always come from UnitVal2WaveShape.
    BRX_ASSERT(false);
}
