#include "ParameterTexts.h"

#include "GrooveProgram.h"
#include "Helpers.h"
#include "ParameterLaws.h"
#include "audioeffect.h"

#include <cstring>

namespace
{

constexpr const char* kNames[kNumParameters] = {"Render Level",  "Num Grooves", "Range",
                                                "Speed",         "Pitch Bias",  "Volume Bias",
                                                "Loudest Pitch", "Dry Out Lvl", "Wet Out Lvl"};

// "Db" is spelled as the window's scale spells it.
constexpr const char* kLabels[kNumParameters] = {"", "", "st", "Hz", "", "", "%", "Db", "Db"};

// dB2string writes at most this many characters.
constexpr int kDecibelTextLength = 8;

bool InTable(int inIndex)
{
    return inIndex >= 0 && inIndex < kNumParameters;
}

} // namespace

void ParameterName(int inIndex, char* outText)
{
    if (InTable(inIndex))
        std::strcpy(outText, kNames[inIndex]);
}

void ParameterLabel(int inIndex, char* outText)
{
    if (InTable(inIndex))
        std::strcpy(outText, kLabels[inIndex]);
}

void ParameterDisplay(int inIndex, float inValue, char* outText)
{
    switch (inIndex)
    {
    case kRenderLevel:
    {
        // 3.99, not 4: the value 1 still reads as level 4. Values beyond
        // 0..1 read as the level the engine then uses.
        const int level = IntMax(0, IntMin(3, TruncateToInt(3.99f * inValue))) + 1;
        IntToText(level, outText);
        break;
    }
    case kNumGrooves:
        IntToText(GrooveCountOf(inValue), outText);
        break;
    case kRange:
        FloatToText(48.0f * inValue, outText);
        break;
    case kSpeed:
        FloatToText(SpeedToHz(inValue), outText);
        break;
    case kPitchBias:
    case kVolumeBias:
        FloatToText(2.0f * inValue - 1.0f, outText);
        break;
    case kLoudestPitch:
        IntToText(TruncateToInt(80.0f * inValue + 10.0f), outText);
        break;
    case kDryOutLvl:
    case kWetOutLvl:
        AudioEffect::dB2string(1.2f * inValue, outText, kDecibelTextLength);
        break;
    default:
        break;
    }
}
