// Parameters, programs and names of the effect.
#include "BaseDLL.h"
#include "ParameterTable.h"

#include <cstdio>
#include <cstring>

namespace
{

bool IsParameter(VstInt32 inIndex)
{
    return inIndex >= 0 && inIndex < kNumParameters;
}

} // namespace

void BaseDLL::setParameter(VstInt32 inIndex, float inValue)
{
    GrooveProgram& program = mPrograms[curProgram];
    if (inIndex == kRenderLevel)
    {
        // Only a new value is news to the host (NaN never equals, so it is).
        if (!(inValue == Param(kRenderLevel)))
        {
            program.mValues[kRenderLevel] = inValue;
            mParams[kRenderLevel] = inValue;
            ioChanged();
        }
    }
    else if (IsParameter(inIndex))
    {
        program.mValues[inIndex] = inValue;
        mParams[inIndex] = inValue;
    }
    if (!mDeferReconfigure)
        Reconfigure();
}

float BaseDLL::getParameter(VstInt32 inIndex)
{
    return IsParameter(inIndex) ? Param(inIndex) : 0.0f;
}

void BaseDLL::setProgram(VstInt32 inProgram)
{
    if (inProgram < 0 || inProgram >= kNumPrograms)
        return;
    curProgram = inProgram;
    // The virtual call, so that an open window shows every value too.
    for (int i = 0; i < kNumParameters; ++i)
        setParameter(i, mPrograms[inProgram].mValues[i]);
}

void BaseDLL::setProgramName(char* inName)
{
    if (!inName)
        return;
    char* target = mPrograms[curProgram].mProgramName;
    std::strncpy(target, inName, kProgramNameSize - 1);
    target[kProgramNameSize - 1] = 0;
}

void BaseDLL::getProgramName(char* outName)
{
    const char* stored = mPrograms[curProgram].mProgramName;
    // Sixteen programs all called "Init" would be hard to tell apart.
    if (std::strcmp(stored, "Init") == 0)
        std::snprintf(outName, kProgramNameSize, "Init %d", static_cast<int>(curProgram) + 1);
    else
        std::strcpy(outName, stored);
}

void BaseDLL::getParameterLabel(VstInt32 inIndex, char* outLabel)
{
    ParameterLabel(inIndex, outLabel);
}

void BaseDLL::getParameterDisplay(VstInt32 inIndex, char* outText)
{
    if (IsParameter(inIndex))
        ParameterDisplay(inIndex, Param(inIndex), outText);
}

void BaseDLL::getParameterName(VstInt32 inIndex, char* outText)
{
    ParameterName(inIndex, outText);
}

bool BaseDLL::getEffectName(char* outName)
{
    std::strcpy(outName, "Torvinel v1.5");
    return true;
}

bool BaseDLL::getVendorString(char* outText)
{
    std::strcpy(outText, "BrellixSoundSoftware");
    return true;
}

bool BaseDLL::getProductString(char* outText)
{
    return getEffectName(outText);
}
