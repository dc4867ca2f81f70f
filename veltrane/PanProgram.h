#pragma once

#include "CPParams.h"
#include "Relaxed.h"

constexpr int kNumPrograms = 16;
constexpr int kNumPresets = 6;
// Program names: at most 23 characters and a terminator.
constexpr int kProgramNameSize = 24;

// One of the effect's 16 programs: the stored values of all 52 parameters
// and a name. The current program is the live parameter set.
class PanProgram
{
public:
    // A "blank" program: no active point, sine joins, default points.
    PanProgram();

    // Makes this program factory preset inPreset (0 to 5), or "blank" for
    // any other number. Each program is given its own number, so instances
    // built at the same time on different threads all get the right presets.
    void LoadPreset(int inPreset);

    // The value of "Num CPs" for a count of points: the middle of the
    // count's fifth of 0..1. Five points take 1 itself, the only value of
    // the host's range that selects five (the middle of their fifth, 1.1,
    // would lie outside it).
    static float NumCPsToValue(int inNumCPs);
    // The count of points a "Num CPs" value selects: int(5 v), held to
    // 0..5, so 1 (how five points are stored) gives 5 and 0.99 gives 4.
    // Compared before truncating, so that no value a host can send is cast
    // out of int range.
    static int NumCPsFromValue(float inValue);

    Relaxed<float> mNumCPsValue;
    Relaxed<float> mShapeValue;
    CPParams mCPParams[kNumControlPoints];
    char mName[kProgramNameSize];

private:
    void SetName(const char* inName);
    void SetPoint(int inPoint, float inPitch, float inPan);
    void SetPanLfo(int inPoint, float inDepth, float inHz, float inPhase = 0.0f,
                   WaveShape inShape = kWaveShapeSine);
    void SetPitchLfo(int inPoint, float inDepth, float inHz, WaveShape inShape = kWaveShapeSine);
};
