#pragma once

#include "aeffect.h"

// What the effect asks of its window, so that the sound code knows no view:
// the effect calls these at the moments its state changes, and a window
// shows the change (or does nothing while it is closed).
//
// Threads: any thread, the audio thread among them for UpdateGraph; the
// effect calls UpdateGraph and RedrawGraph under its lock. None of them may
// block, allocate or touch a view off the window's thread: a window hands
// such work over to its own thread.
class EffectWindowBase
{
public:
    virtual ~EffectWindowBase() {}

    // Shows a parameter's stored value; the effect calls it outside its
    // lock. Named as the editor's operation that implements it.
    virtual void setParameter(VstInt32 inIndex, float inValue) = 0;
    // Has the graph re-read the point count, shape and positions.
    virtual void UpdateGraph() = 0;
    // Has the graph redrawn at the next idle (what only its arrows show changed).
    virtual void RedrawGraph() = 0;
};
