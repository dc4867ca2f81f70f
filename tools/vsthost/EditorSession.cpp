/*
 * Opens a plug-in's editor in a top-level X window and drives it step by step. open sizes the
 * window from effEditGetRect and hands it to the plug-in. run performs one scripted step: a wait,
 * a picture, or a pointer move with an optional press or release. idleFor keeps the editor idling
 * and the X queue drained between steps. close undoes whatever part of open took place.
 */
#include "EditorSession.h"

#include "WindowPicture.h"

#include <chrono>
#include <thread>

namespace vsthost
{

namespace
{

constexpr int kIdlePeriodMs = 15;
constexpr int kStepSettleMs = 60;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

} // namespace

bool EditorSession::open(std::string& outError)
{
    // 640 by 480 is used when the plug-in gives no usable rect before it is opened.
    int width = kDefaultWidth, height = kDefaultHeight;
    readRect(width, height);
    mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0,
                                  static_cast<unsigned int>(width),
                                  static_cast<unsigned int>(height), 0, 0, 0);
    XStoreName(mDisplay, mWindow, "vsthost editor");
    // Only structure events are asked for; idleFor drains them.
    XSelectInput(mDisplay, mWindow, StructureNotifyMask);
    XMapWindow(mDisplay, mWindow);
    // Syncs so the window exists on the server before its id is handed to the plug-in.
    XSync(mDisplay, False);
    mHost.setWindow(mDisplay, mWindow);
    // The Linux convention: the parent window's id in the pointer.
    if (mHost.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(mWindow)) == 0 &&
        !editorChildExists())
    {
        outError = "the plug-in did not open its editor";
        return false;
    }
    mOpen = true;
    // Some plug-ins know their size only once open.
    if (readRect(width, height))
        mHost.resize(width, height);
    return true;
}

void EditorSession::close()
{
    if (mOpen)
        mHost.dispatch(effEditClose);
    mOpen = false;
    // Releases held modifiers so none stay down after the editor is gone.
    mInput.holdModifiers(0);
    if (mWindow)
        XDestroyWindow(mDisplay, mWindow);
    mWindow = 0;
    // Clears the host's window so later resize requests from the plug-in are ignored.
    mHost.setWindow(mDisplay, 0);
    XSync(mDisplay, False);
}

void EditorSession::idleFor(long long inMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(inMs);
    // Being a do-while, the loop idles at least once, even for 0 ms.
    do
    {
        mHost.dispatch(effEditIdle);
        // Drains every pending event so the queue does not grow while idling.
        while (XPending(mDisplay) > 0)
        {
            XEvent event;
            XNextEvent(mDisplay, &event); // our own window's: nothing to do
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kIdlePeriodMs));
    } while (std::chrono::steady_clock::now() < end);
}

bool EditorSession::run(const EditorStep& inStep, std::string& outError)
{
    if (inStep.kind == "wait")
    {
        idleFor(inStep.ms);
        return true;
    }
    if (inStep.kind == "png")
        return savePicture(inStep.path, outError);
    // Pointer steps apply the modifiers and move the pointer first. "click" presses then releases,
    // and any other kind only moves.
    mInput.holdModifiers(inStep.modifiers);
    mInput.movePointer(mWindow, inStep.x, inStep.y);
    if (inStep.kind == "press" || inStep.kind == "click")
        mInput.pressButton(inStep.button);
    if (inStep.kind == "release" || inStep.kind == "click")
        mInput.releaseButton(inStep.button);
    XSync(mDisplay, False);
    // Gives the editor 60 ms of idling to react before the next step.
    idleFor(kStepSettleMs);
    return true;
}

bool EditorSession::savePicture(const std::string& inPath, std::string& outError)
{
    return saveWindowPicture(mDisplay, mWindow, inPath, outError);
}

bool EditorSession::readRect(int& outWidth, int& outHeight)
{
    ERect* rect = nullptr;
    // The plug-in writes a pointer to its rect into rect; it stays null if the plug-in answers
    // nothing.
    mHost.dispatch(effEditGetRect, 0, 0, &rect);
    if (!rect)
        return false;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    // An empty or inverted rect is rejected, leaving the caller's size unchanged.
    if (width <= 0 || height <= 0)
        return false;
    outWidth = width;
    outHeight = height;
    return true;
}

bool EditorSession::editorChildExists()
{
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // A nonzero child count means the plug-in made its editor window inside ours.
    if (!XQueryTree(mDisplay, mWindow, &root, &parent, &children, &count))
        return false;
    if (children)
        XFree(children);
    return count > 0;
}

} // namespace vsthost
