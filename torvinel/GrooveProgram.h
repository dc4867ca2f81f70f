// One of the effect's sixteen programs: a raw value (0 to 1) per parameter and
// a name. The current program's values are the live parameter values.
#pragma once

// Parameter indices; each is also the tag of the window control that edits it.
enum GrooveParameter
{
    kRenderLevel = 0,
    kNumGrooves,
    kRange,
    kSpeed,
    kPitchBias,
    kVolumeBias,
    kLoudestPitch,
    kDryOutLvl,
    kWetOutLvl,
    kNumParameters
};

constexpr int kNumPrograms = 16;
constexpr int kProgramNameSize = 24; // terminator included

struct GrooveProgram
{
    float mValues[kNumParameters];
    char mProgramName[kProgramNameSize];
};

// Every program starts as "Init" with the default of each parameter.
void InitGrooveProgram(GrooveProgram& outProgram);
