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

void BaseDLL::setParameter(VstInt32 index, float value)
{
    GrooveProgram& program = mPrograms[curProgram];
    if (index == kRenderLevel)
    {
        // Only a new value is news to the host (NaN never equals, so it is).
        if (!(value == Param(kRenderLevel)))
        {
            program.mValues[kRenderLevel] = value;
            mParams[kRenderLevel] = value;
            ioChanged();
        }
    }
    else if (IsParameter(index))
    {
        program.mValues[index] = value;
        mParams[index] = value;
    }
    if (!mDeferReconfigure)
        Reconfigure();
}

float BaseDLL::getParameter(VstInt32 index)
{
    return IsParameter(index) ? Param(index) : 0.0f;
}

void BaseDLL::setProgram(VstInt32 program)
{
    if (program < 0 || program >= kNumPrograms)
        return;
    curProgram = program;
    // The virtual call, so that an open window shows every value too.
    for (int i = 0; i < kNumParameters; ++i)
        setParameter(i, mPrograms[program].mValues[i]);
}

void BaseDLL::setProgramName(char* name)
{
    char* target = mPrograms[curProgram].mProgramName;
    std::strncpy(target, name, kProgramNameSize - 1);
    target[kProgramNameSize - 1] = 0;
}

void BaseDLL::getProgramName(char* name)
{
    const char* stored = mPrograms[curProgram].mProgramName;
    // Sixteen programs all called "Init" would be hard to tell apart.
    if (std::strcmp(stored, "Init") == 0)
        std::snprintf(name, kProgramNameSize, "Init %d", static_cast<int>(curProgram) + 1);
    else
        std::strcpy(name, stored);
}

void BaseDLL::getParameterLabel(VstInt32 index, char* label)
{
    ParameterLabel(index, label);
}

void BaseDLL::getParameterDisplay(VstInt32 index, char* text)
{
    if (IsParameter(index))
        ParameterDisplay(index, Param(index), text);
}

void BaseDLL::getParameterName(VstInt32 index, char* text)
{
    ParameterName(index, text);
}

bool BaseDLL::getEffectName(char* name)
{
    std::strcpy(name, "Torvinel v1.5");
    return true;
}

bool BaseDLL::getVendorString(char* text)
{
    std::strcpy(text, "BrellixSoundSoftware");
    return true;
}

bool BaseDLL::getProductString(char* text)
{
    return getEffectName(text);
}
