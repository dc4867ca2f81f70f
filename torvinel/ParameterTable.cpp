#include "ParameterTable.h"

#include "Helpers.h"
#include "ParameterLaws.h"
#include "audioeffect.h"

#include <cstring>

namespace
{

// dB2string writes at most this many characters.
constexpr int kDecibelTextLength = 8;

// 3.99, not 4: the value 1 still reads as level 4. Values beyond 0..1 read
// as the level the engine then uses.
float ShownRenderLevel(float inValue)
{
    return static_cast<float>(IntMax(0, IntMin(3, TruncateToInt(3.99f * inValue))) + 1);
}

float ShownGrooveCount(float inValue)
{
    return static_cast<float>(GrooveCountOf(inValue));
}

// The groove position at which a groove is loudest, as 10 to 90 percent.
float ShownLoudestPitch(float inValue)
{
    return 80.0f * inValue + 10.0f;
}

void WriteDecibels(float inGain, char* outText)
{
    AudioEffect::dB2string(inGain, outText, kDecibelTextLength);
}

bool InTable(int inIndex)
{
    return inIndex >= 0 && inIndex < kNumParameters;
}

} // namespace

// The defaults: overlap factor 4, four grooves, 24 semitones, a slow rise, no
// biases, loudest in the middle, no dry signal and the wet signal at 0 dB.
// "Db" is spelled as the window's scale spells it.
constexpr ParameterRow kParameterTable[kNumParameters] = {
    {"Render Level", "", 0.3f, ShownRenderLevel, WriteWholeNumber},
    {"Num Grooves", "", 0.25f, ShownGrooveCount, WriteWholeNumber},
    {"Range", "st", 0.5f, RangeOf, FloatToText},
    {"Speed", "Hz", 0.7f, SpeedToHz, FloatToText},
    {"Pitch Bias", "", 0.5f, BiasOf, FloatToText},
    {"Volume Bias", "", 0.5f, BiasOf, FloatToText},
    {"Loudest Pitch", "%", 0.5f, ShownLoudestPitch, WriteWholeNumber},
    {"Dry Out Lvl", "Db", 0.0f, LevelGainOf, WriteDecibels},
    {"Wet Out Lvl", "Db", 0.8333333f, LevelGainOf, WriteDecibels},
};

void WriteWholeNumber(float inShown, char* outText)
{
    IntToText(TruncateToInt(inShown), outText);
}

void ParameterName(int inIndex, char* outText)
{
    if (InTable(inIndex))
        std::strcpy(outText, kParameterTable[inIndex].mName);
}

void ParameterLabel(int inIndex, char* outText)
{
    if (InTable(inIndex))
        std::strcpy(outText, kParameterTable[inIndex].mLabel);
}

void ParameterDisplay(int inIndex, float inValue, char* outText)
{
    if (!InTable(inIndex))
        return;
    const ParameterRow& row = kParameterTable[inIndex];
    row.mWriteShown(row.mShownOf(inValue), outText);
}

float DefaultParameterValue(int inIndex)
{
    return InTable(inIndex) ? kParameterTable[inIndex].mDefault : 0.0f;
}
