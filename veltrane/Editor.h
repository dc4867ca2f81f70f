#pragma once

#include "AEffGUIEditor.h"
#include "CControlListener.h"
#include "CPParams.h"
#include "EffectWindowBase.h"
#include "ViewSlot.h"

class BaseDLL;
class CBitmap;
class CPParamEdit;
class GraphView;
class Help;
class Label;
class ViewGroups;
class WaveShapeEdit;

// Veltrane's window: the pitch/pan graph on the left, a panel for each
// active control point on the right, the interpolation-shape selector
// below the graph and the help and about overlay.
//
// Every control that edits a parameter reports here (valueChanged), in
// display units; the window normalizes the value and sets it as
// automation. Every stored change comes back through setParameter, which
// shows it: at once on the window's thread, at the next idle from any other
// thread (panels are attached and detached only on the window's thread).
//
// UpdateGraph and RedrawGraph may run on any thread, the audio thread
// among them: they read mGraph once and only refresh or mark the graph.
// A graph outlives the window that made it, so that they always reach a
// live one, but gives up its pictures when the window closes; the next
// opening's graph replaces it, and it is released once no refresh can still
// be running on it (at the latest with the Editor, after processing has
// stopped).
class Editor : public AEffGUIEditor, public CControlListener, public EffectWindowBase
{
public:
    explicit Editor(AudioEffect* inEffect);
    ~Editor() override;

    bool open(void* inParent) override;
    void close() override;
    void setParameter(VstInt32 inIndex, float inValue) override;
    void valueChanged(CControl* inControl) override;

    // Has the graph re-read the point count, shape and positions.
    void UpdateGraph() override;
    // Has the graph redrawn at the next idle (an LFO amplitude or rate changed).
    void RedrawGraph() override;

    // For tests and the window's own use.
    GraphView* GetGraph() const { return mGraph.Get(); }
    CPParamEdit* GetPanel(int inIndex) const { return mCPEdit[inIndex]; }
    WaveShapeEdit* GetShapeEdit() const { return mShapeEdit; }
    Help* GetHelp() const { return mHelp; }

private:
    BaseDLL* Effect() const;
    // The frame rectangle of panel inIndex for a window inWidth wide.
    static CRect PanelRect(int inIndex, double inWidth);

    ViewSlot<GraphView> mGraph;
    CPParamEdit* mCPEdit[kNumControlPoints];
    WaveShapeEdit* mShapeEdit;
    Label* mShapeLabel;
    ViewGroups* mGroups;
    Help* mHelp;
    CBitmap* mBackground;
    CBitmap* mSineBitmap;
    CBitmap* mSawBitmap;
    CBitmap* mSquareBitmap;
};
