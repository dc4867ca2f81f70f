// The host's side of a plug-in's editor: a PluginHost that also answers the
// plug-in's wish to resize the window it was given.
#pragma once

#include "PluginHost.h"

#include <X11/Xlib.h>

namespace vsthost
{

class EditorHost : public PluginHost
{
public:
    // The window the editor lives in; resizing does nothing without one.
    void setWindow(Display* inDisplay, Window inWindow)
    {
        mDisplay = inDisplay;
        mWindow = inWindow;
    }

    // Resizes the window, when the size is one a window can have.
    void resize(int inWidth, int inHeight);

protected:
    VstIntPtr hostCallback(VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr inValue, void* inPtr,
                           float inOpt) override;

private:
    Display* mDisplay = nullptr;
    Window mWindow = 0;
};

} // namespace vsthost
