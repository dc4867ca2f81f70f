#include "GrooveProgram.h"

#include <cstring>

namespace
{

// Overlap factor 4, four grooves, 24 semitones, a slow rise, no biases,
// loudest in the middle, no dry signal and the wet signal at 0 dB.
constexpr float kDefaults[kNumParameters] = {0.3f, 0.25f, 0.5f, 0.7f,      0.5f,
                                             0.5f, 0.5f,  0.0f, 0.8333333f};

} // namespace

float DefaultParameterValue(int inIndex)
{
    return (inIndex >= 0 && inIndex < kNumParameters) ? kDefaults[inIndex] : 0.0f;
}

void InitGrooveProgram(GrooveProgram& outProgram)
{
    for (int i = 0; i < kNumParameters; ++i)
        outProgram.mValues[i] = kDefaults[i];
    std::memset(outProgram.mProgramName, 0, sizeof(outProgram.mProgramName));
    std::strcpy(outProgram.mProgramName, "Init");
}
