// The editor of an effect built on this toolkit: keeps the effect, the
// host's parent window, the frame and the editor rectangle; answers getRect;
// on idle has the frame handle its window's events and redraw its dirty
// views; passes the controls' begin and end of an edit to the host.
//
// The constructor attaches the editor to the effect (effect->setEditor),
// which owns it from then on. open, close, idle and getRect are for the
// host's user-interface thread; setParameter may come on any thread.
#pragma once

#include "CFrame.h"
#include "aeffeditor.h"
#include "audioeffect.h"

class AEffGUIEditor : public AEffEditor, public VSTGUIEditorInterface
{
public:
    explicit AEffGUIEditor(AudioEffect* inEffect);
    // Releases the frame if a host never closed the window.
    ~AEffGUIEditor() override;

    // Shows a parameter's new value in the window; nothing by default.
    virtual void setParameter(VstInt32 /*inIndex*/, float /*inValue*/) {}

    bool getRect(ERect** outRect) override;
    // Keeps the parent window (an X11 window id); the derived editor makes
    // the frame in it.
    bool open(void* inParent) override;
    void close() override;
    void idle() override;

    void beginEdit(int32_t inIndex) override;
    void endEdit(int32_t inIndex) override;
    CFrame* getFrame() override { return frame; }

protected:
    ERect rect;
    CFrame* frame = nullptr;
};
