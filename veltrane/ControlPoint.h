#pragma once

#include "Relaxed.h"
#include "WaveShapeEnum.h"

class BaseDLL;

// The moving form of one control point: the phases of its two oscillators
// and the current pitch and pan that result. Its parameters are always
// looked up afresh in block mIndex of the owner's current program, so it
// follows a program switch without being told.
//
// No lock of its own: once the effect is built, every caller of Advance and
// Restart holds the effect's lock.
class ControlPoint
{
public:
    // The owner must already have its programs and a current program.
    ControlPoint(int inIndex, BaseDLL* inOwner);

    // Both phases back to their start phases, and the position recomputed.
    void Restart();
    // Moves both phases on by inDt seconds and recomputes the position;
    // answers whether the pitch or the pan changed. inDt = 0 only
    // re-evaluates the position for the present phases and parameters.
    bool Advance(float inDt);

    // An oscillator's value, -1 to +1, at a phase in radians.
    static float LfoWave(WaveShape inShape, float inPhase);

    float mPitchPhase;
    float mPanPhase;
    // Read by the window's graph without the lock, hence whole words.
    Relaxed<float> mPitch;
    Relaxed<float> mPan;
    int mIndex;
    BaseDLL* mOwner;
};
