// Torvinel's window: the render-level menu with its caption, six knobs, the
// dry and wet sliders with their captions and the decibel scale between
// them, the animated helix, and the help and about overlay, over the
// background picture, whose size is the window's.
//
// Every control carries the index of the parameter it edits as its tag and
// reports to this editor, which sets the parameter (setParameterAutomated);
// every stored change comes back through setParameter.
//
// Threads: open, close, idle, valueChanged and all drawing run on the
// window's thread. setParameter may come on any thread: it first hands the
// change over (applyOnThisThread), so that the menu, knobs and sliders are
// touched on the window's thread alone and a change from elsewhere shows at
// the next idle.
#pragma once

#include "AEffGUIEditor.h"
#include "CControlListener.h"

#include <cstdint>

class BaseDLL;
class CBitmap;
class COptionMenu;
class CVerticalSlider;
class DBLabel;
class GraphView;
class Help;
class Knob;
class Label;
class ViewGroups;

class Editor : public AEffGUIEditor, public CControlListener
{
public:
    static constexpr int kNumKnobs = 6;

    // Attaches itself to the effect, which owns it from then on.
    explicit Editor(BaseDLL* inEffect);
    ~Editor() override;

    bool open(void* inParent) override;
    void close() override;
    void idle() override;
    void setParameter(VstInt32 inIndex, float inValue) override;
    void valueChanged(CControl* inControl) override;

    // The window's pieces while it is open (null before the first open).
    COptionMenu* GetRenderMenu() const { return mRenderMenu; }
    Knob* GetKnob(int inIndex) const { return mKnobs[inIndex]; }
    CVerticalSlider* GetDrySlider() const { return mDrySlider; }
    CVerticalSlider* GetWetSlider() const { return mWetSlider; }
    DBLabel* GetDBLabel() const { return mDBLabel; }
    GraphView* GetGraph() const { return mGraph; }
    Help* GetHelp() const { return mHelp; }
    bool IsOpen() const { return mIsOpen; }

    // The layout for a background inWidth pixels wide.
    struct Layout
    {
        int a; // width of a top-row knob cell
        int b; // width of a bottom-row knob cell
        int c; // left edge of the knob columns
        int e; // top of the bottom row
        int g; // height of the bottom row
        CRect menu, menuCaption, knobs[kNumKnobs], drySlider, wetSlider, dryCaption, wetCaption,
            scale, helix, help, link;
    };
    static Layout MakeLayout(double inWidth, double inHeight);

private:
    // Shows a value in the window's controls; window's thread only.
    void ShowParameter(VstInt32 inIndex, float inValue);
    // Releases the window's views, the slider pictures and the view groups.
    void TakeDown();

    ViewGroups* mGroups = nullptr;
    Help* mHelp = nullptr;
    bool mIsOpen = false;
    COptionMenu* mRenderMenu = nullptr;
    Label* mRenderLabel = nullptr;
    Knob* mKnobs[kNumKnobs] = {};
    CVerticalSlider* mDrySlider = nullptr;
    CVerticalSlider* mWetSlider = nullptr;
    Label* mDryLabel = nullptr;
    Label* mWetLabel = nullptr;
    DBLabel* mDBLabel = nullptr;
    GraphView* mGraph = nullptr;
    CBitmap* mBackground = nullptr;
    CBitmap* mSliderBack = nullptr;
    CBitmap* mSliderHandle = nullptr;
    BaseDLL* mEffect;
};
