// The editor a plug-in attaches to its effect. The host reaches it through
// the editor opcodes; all of its calls come on the host's user-interface
// thread.
#pragma once

#include "aeffect.h"

class AudioEffect;

class AEffEditor
{
public:
    explicit AEffEditor(AudioEffect* inEffect = nullptr) : effect(inEffect) {}
    // Detaches itself from an effect that still holds it: the effect deletes
    // the editor it holds, so one that goes first (an editor whose own
    // constructor fails after it attached itself, say) must leave nothing
    // behind to be deleted again.
    virtual ~AEffEditor();

    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    virtual AudioEffect* getEffect() { return effect; }

    // Hands the host the window's size; answers false when there is none.
    virtual bool getRect(ERect** outRect)
    {
        *outRect = nullptr;
        return false;
    }
    // parent: the host window (an X11 window id on Linux).
    virtual bool open(void* parent)
    {
        systemWindow = parent;
        return false;
    }
    virtual void close() { systemWindow = nullptr; }
    virtual bool isOpen() { return systemWindow != nullptr; }
    virtual void idle() {}

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
};
