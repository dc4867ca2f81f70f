// The editor of an effect built on this toolkit: keeps the effect, the
// host's parent window, the frame and the editor rectangle; answers getRect;
// on idle has the frame handle its window's events and redraw its dirty
// views; passes the controls' begin and end of an edit to the host.
//
// The constructor attaches the editor to the effect (effect->setEditor),
// which owns it from then on. open, close, idle and getRect are for the
// host's user-interface thread, the window's thread; setParameter may come
// on any thread. A derived setParameter begins with applyOnThisThread,
// which hands a change from another thread over to the window's thread:
// idle then calls setParameter on the window's thread with the value the
// effect holds for that parameter by then.
#pragma once

#include "CFrame.h"
#include "ParameterHandOver.h"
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
    // Keeps the parent window (an X11 window id) and makes the calling
    // thread the window's thread; the derived editor makes the frame in it.
    bool open(void* inParent) override;
    // Stops showing parameter changes; the derived editor takes the window
    // down after calling this.
    void close() override;
    // Shows the effect's value of each parameter changed from another thread
    // since the last idle (through setParameter), then has the frame handle
    // events, idle time and redrawing.
    void idle() override;

    void beginEdit(int32_t inIndex) override;
    void endEdit(int32_t inIndex) override;
    CFrame* getFrame() override { return frame; }

protected:
    // For the start of a derived setParameter: true when the caller is the
    // window's thread of an open window and shows the change now; false when
    // the change was handed over to the window's thread (or dropped, the
    // window being closed) and the caller must touch no view. Only the index
    // is handed over: the effect holds the value by now, and idle shows the
    // effect's value.
    bool applyOnThisThread(VstInt32 inIndex) { return mParameterHandOver.post(inIndex); }

    ERect rect;
    CFrame* frame = nullptr;

private:
    ParameterHandOver mParameterHandOver;
};
