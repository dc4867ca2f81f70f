#pragma once

#include "aeffeditor.h"

// What the effect asks of its window. The window itself is not built yet:
// no Editor is ever created, so the effect's calls below are never reached;
// they mark where the window will hear of changes.
class Editor : public AEffEditor
{
public:
    explicit Editor(AudioEffect* inEffect) : AEffEditor(inEffect) {}

    // Shows a stored parameter value in the window.
    void setParameter(int inIndex, float inValue);
    // Refreshes the graph's cached point count and positions from the effect.
    void UpdateGraph();
    // Has the graph redrawn (an oscillator depth changed).
    void RedrawGraph();
};
