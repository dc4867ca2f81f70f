// One opening of a plug-in's editor in an X11 window of its own: opens the
// window and the editor in it, idles it as a host does, carries out the
// steps and closes both again.
#pragma once

#include "EditorHost.h"
#include "EditorStep.h"
#include "XTestInput.h"

#include <X11/Xlib.h>

#include <string>

namespace vsthost
{

class EditorSession
{
public:
    EditorSession(EditorHost& inHost, Display* inDisplay)
        : mHost(inHost), mDisplay(inDisplay), mInput(inDisplay)
    {
    }

    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // Makes the window, at the editor's size where it tells one, and opens
    // the editor in it. On failure outError says why; close all the same.
    bool open(std::string& outError);
    // Closes the editor if it opened, lets go of held keys and destroys the
    // window.
    void close();

    // Runs the editor's idle for inMs milliseconds.
    void idleFor(long long inMs);
    // Carries out one step, a pointer step followed by a short idle so that
    // the editor sees it before the next.
    bool run(const EditorStep& inStep, std::string& outError);
    bool savePicture(const std::string& inPath, std::string& outError);

private:
    bool readRect(int& outWidth, int& outHeight);
    bool editorChildExists();

    EditorHost& mHost;
    Display* mDisplay;
    XTestInput mInput;
    Window mWindow = 0;
    bool mOpen = false;
};

} // namespace vsthost
