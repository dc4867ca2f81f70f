/*
 * Resets a program to its defaults and the name "Init".
 */
#include "GrooveProgram.h"

#include "ParameterTable.h"

#include <cstring>

void InitGrooveProgram(GrooveProgram& outProgram)
{
    for (int i = 0; i < kNumParameters; ++i)
        outProgram.mValues[i] = kParameterTable[i].mDefault;
    // Zeroing first leaves every byte after the name cleared.
    std::memset(outProgram.mProgramName, 0, sizeof(outProgram.mProgramName));
    std::strcpy(outProgram.mProgramName, "Init");
}
