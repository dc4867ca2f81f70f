// vsthost editor: opens a plug-in's editor in a real X11 window, as a host
// does, runs the idle loop, replays scripted mouse steps through XTest and
// saves the window's picture as PNG. Needs a display (DISPLAY; in CI an
// Xvfb, for instance under "xvfb-run -a").
#include "ArgParse.h"
#include "Commands.h"
#include "PluginHost.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vsthost
{

namespace
{

// Printed to stdout for --help, and to stderr after every usage error.
const char* kEditorUsage =
    "usage: vsthost editor PLUGIN [options]\n"
    "Opens the plug-in's editor in an X11 window (DISPLAY must name a display), lets\n"
    "it idle, replays mouse steps and saves the window's picture.\n"
    "options:\n"
    "  --step TEXT     one step (repeatable, run in order after the script's)\n"
    "  --script FILE   steps, one per line; '#' starts a comment\n"
    "  --png OUT.png   save the window's picture after the steps\n"
    "  --idle MS       idle this long before the steps and again after them\n"
    "                  (default 300, at most 600000)\n"
    "steps, in window pixels; MODS are any of shift, ctrl, alt, super, held down\n"
    "from that step until a later step names other ones (or none):\n"
    "  move X Y [MODS]                 move the pointer\n"
    "  press X Y [BUTTON] [MODS]       press a button (left, middle or right;\n"
    "  release X Y [BUTTON] [MODS]     default left) or release it\n"
    "  click X Y [BUTTON] [MODS]       press and release\n"
    "  wait MS                         idle for MS milliseconds\n"
    "  png FILE                        save the picture now\n"
    "At the end it prints the host's count of edits and every parameter's value.\n";

// Upper bound in milliseconds for both --idle and the wait step.
constexpr long long kMaxIdle = 600000;
// Sleep between editor idle passes.
constexpr int kIdlePeriodMs = 15;
// Idle time after each input step, so the editor can react before the next step.
constexpr int kStepSettleMs = 60;
// Window size used when the plug-in reports no editor rectangle before opening.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
// Largest accepted window side, and the largest magnitude of a step coordinate.
constexpr int kMaxSide = 8192;

// One parsed step. Which fields matter depends on kind: ms for wait, path for png, and x, y,
// button and modifiers for the pointer steps.
struct Step
{
    std::string kind;
    int x = 0;
    int y = 0;
    // X button number: 1 left, 2 middle, 3 right.
    unsigned int button = 1;
    unsigned int modifiers = 0; // kMod bits below
    long long ms = 0;
    std::string path;
    std::string text; // as written, for messages
};

// Bits for the held modifier keys. They are pressed and released in order of bit value, and
// pressModifiers and releaseModifiers stop after kModSuper.
enum ModifierBit : unsigned int
{
    kModShift = 1,
    kModCtrl = 2,
    kModAlt = 4,
    kModSuper = 8
};

// Splits the text on whitespace and checks the first word, then the arguments that word needs. On
// any error outError names the bad input, and outStep keeps only the text.
bool parseStep(const std::string& inText, Step& outStep, std::string& outError)
{
    std::istringstream words(inText);
    std::vector<std::string> parts;
    std::string word;
    while (words >> word)
        parts.push_back(word);
    // Resets the step so values from an earlier use of outStep cannot carry over.
    outStep = Step();
    outStep.text = inText;
    if (parts.empty())
    {
        outError = "empty step";
        return false;
    }
    outStep.kind = parts[0];
    // True only when the word exists, is an integer and lies within [inMin, inMax].
    auto number = [&](size_t inIndex, long long inMin, long long inMax, long long& outValue)
    {
        return inIndex < parts.size() && parseInteger(parts[inIndex], outValue) &&
               outValue >= inMin && outValue <= inMax;
    };
    if (outStep.kind == "wait")
    {
        // Exactly one argument is allowed, so "wait" alone and "wait 10 20" are both rejected.
        if (parts.size() != 2 || !number(1, 0, kMaxIdle, outStep.ms))
        {
            outError = "'wait' takes milliseconds from 0 to 600000: " + inText;
            return false;
        }
        return true;
    }
    if (outStep.kind == "png")
    {
        // The name is a single word, so a path containing spaces cannot be given.
        if (parts.size() != 2)
        {
            outError = "'png' takes one file name: " + inText;
            return false;
        }
        outStep.path = parts[1];
        return true;
    }
    if (outStep.kind != "move" && outStep.kind != "press" && outStep.kind != "release" &&
        outStep.kind != "click")
    {
        outError = "unknown step '" + outStep.kind + "'";
        return false;
    }
    long long x, y;
    // Negative values are allowed and aim outside the window's top-left corner, within ±8192.
    if (!number(1, -kMaxSide, kMaxSide, x) || !number(2, -kMaxSide, kMaxSide, y))
    {
        outError = "a step needs X and Y in window pixels: " + inText;
        return false;
    }
    outStep.x = static_cast<int>(x);
    outStep.y = static_cast<int>(y);
    // Words after X and Y may come in any order. Repeated modifiers simply set the same bit again.
    for (size_t i = 3; i < parts.size(); ++i)
    {
        const std::string& p = parts[i];
        // Button words are accepted only on press, release and click; on move they fall through to
        // the error. If several are given the last wins, so "click 5 5 left right" uses button 3.
        if (outStep.kind != "move" && (p == "left" || p == "middle" || p == "right"))
        {
            outStep.button = p == "left" ? 1 : (p == "middle" ? 2 : 3);
        }
        else if (p == "shift")
        {
            outStep.modifiers |= kModShift;
        }
        else if (p == "ctrl")
        {
            outStep.modifiers |= kModCtrl;
        }
        else if (p == "alt")
        {
            outStep.modifiers |= kModAlt;
        }
        else if (p == "super")
        {
            outStep.modifiers |= kModSuper;
        }
        else
        {
            outError = "unknown word '" + p + "' in step: " + inText;
            return false;
        }
    }
    return true;
}

// The host's side of an editor: answers window resizing.
class EditorHost : public PluginHost
{
public:
    // Set by EditorSession::open before effEditOpen, so a resize the plug-in asks for while
    // opening already reaches the window.
    Display* mDisplay = nullptr;
    Window mWindow = 0;

protected:
    // Handles window resizing here; every other request goes to PluginHost.
    VstIntPtr hostCallback(VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr inValue, void* inPtr,
                           float inOpt) override
    {
        if (inOpcode == audioMasterSizeWindow)
        {
            // The plug-in passes the width in index and the height in value.
            resize(inIndex, static_cast<int>(inValue));
            return 1;
        }
        // Tells the plug-in that this host can resize its window.
        if (inOpcode == audioMasterCanDo && inPtr &&
            std::strcmp(static_cast<const char*>(inPtr), "sizeWindow") == 0)
            return 1;
        return PluginHost::hostCallback(inOpcode, inIndex, inValue, inPtr, inOpt);
    }

public:
    // Ignored until a window exists, and for sizes outside 1...8192 on either side.
    void resize(int inWidth, int inHeight)
    {
        if (!mDisplay || !mWindow || inWidth <= 0 || inHeight <= 0 || inWidth > kMaxSide ||
            inHeight > kMaxSide)
            return;
        XResizeWindow(mDisplay, mWindow, static_cast<unsigned int>(inWidth),
                      static_cast<unsigned int>(inHeight));
        // Flushes so the resize reaches the server without waiting for a later request.
        XFlush(mDisplay);
    }
};

// Owns the X window that a plug-in's editor is parented into. Call open first, then idleFor, run
// and savePicture in any order, then close. It also tracks which faked modifier keys are down in
// mHeld.
class EditorSession
{
public:
    EditorSession(EditorHost& inHost, Display* inDisplay) : mHost(inHost), mDisplay(inDisplay) {}

    bool open(std::string& outError)
    {
        // The defaults stay in place when the plug-in reports no rectangle before opening.
        int width = kDefaultWidth, height = kDefaultHeight;
        readRect(width, height);
        mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0,
                                      static_cast<unsigned int>(width),
                                      static_cast<unsigned int>(height), 0, 0, 0);
        XStoreName(mDisplay, mWindow, "vsthost editor");
        // The structure events this selects are read and dropped by idleFor.
        XSelectInput(mDisplay, mWindow, StructureNotifyMask);
        XMapWindow(mDisplay, mWindow);
        // The window exists on the server before its id is handed to the plug-in.
        XSync(mDisplay, False);
        mHost.mDisplay = mDisplay;
        mHost.mWindow = mWindow;
        // The Linux convention: the parent window's id in the pointer.
        if (mHost.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(mWindow)) == 0 &&
            !editorChildExists())
        {
            // Reached only when effEditOpen returned 0 and no child window appeared either. A
            // nonzero return, or a child window, counts as open.
            outError = "the plug-in did not open its editor";
            return false;
        }
        mOpen = true;
        // Some plug-ins know their size only once open.
        if (readRect(width, height))
            mHost.resize(width, height);
        // The window may still carry a pending resize; it takes effect through the idle loop that
        // follows.
        return true;
    }

    // Also called after a failed open; mOpen is then false, so only the window is destroyed.
    void close()
    {
        if (mOpen)
            mHost.dispatch(effEditClose);
        mOpen = false;
        // Releases every modifier key still faked down, so none stays held on the display after
        // the session.
        releaseModifiers(0);
        if (mWindow)
            XDestroyWindow(mDisplay, mWindow);
        mWindow = 0;
        // Clears the host's window so any later size request from the plug-in is ignored.
        mHost.mWindow = 0;
        XSync(mDisplay, False);
    }

    // Runs the editor's idle for inMs milliseconds.
    void idleFor(long long inMs)
    {
        // Uses a steady clock so that wall-clock changes do not stretch or cut the wait.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(inMs);
        // Runs at least one pass, so idleFor(0) still idles once and sleeps 15 ms. A 300 ms idle
        // takes about 20 passes.
        do
        {
            mHost.dispatch(effEditIdle);
            // Drains the queue so events for the window do not pile up.
            while (XPending(mDisplay) > 0)
            {
                XEvent event;
                XNextEvent(mDisplay, &event); // our own window's: nothing to do
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kIdlePeriodMs));
        } while (std::chrono::steady_clock::now() < end);
    }

    // Returns false only when a png step cannot save.
    bool run(const Step& inStep, std::string& outError)
    {
        if (inStep.kind == "wait")
        {
            idleFor(inStep.ms);
            return true;
        }
        if (inStep.kind == "png")
            return savePicture(inStep.path, outError);
        // Releases the unwanted keys and syncs them before pressing new ones, so a step that names
        // no modifiers lets every held key go.
        releaseModifiers(inStep.modifiers);
        pressModifiers(inStep.modifiers);
        movePointer(inStep.x, inStep.y);
        // A click sends the press and then the release at the same point.
        if (inStep.kind == "press" || inStep.kind == "click")
            XTestFakeButtonEvent(mDisplay, inStep.button, True, CurrentTime);
        if (inStep.kind == "release" || inStep.kind == "click")
            XTestFakeButtonEvent(mDisplay, inStep.button, False, CurrentTime);
        // Pushes the faked events to the server before the settle idle, so the editor sees them
        // during that idle.
        XSync(mDisplay, False);
        idleFor(kStepSettleMs);
        return true;
    }

    // Reads the window's whole area and writes it as an RGB24 PNG, converting pixels in the same
    // way as saveWindowPicture.
    bool savePicture(const std::string& inPath, std::string& outError)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(mDisplay, mWindow, &attributes))
        {
            outError = "the window is gone";
            return false;
        }
        XImage* image =
            XGetImage(mDisplay, mWindow, 0, 0, static_cast<unsigned int>(attributes.width),
                      static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
        if (!image)
        {
            outError = "could not read the window's picture";
            return false;
        }
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width, image->height);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned long redMask = image->red_mask, greenMask = image->green_mask,
                            blueMask = image->blue_mask;
        // Scales the masked bits to 0...255. With mask 0x1F, a value of 31 gives 255.
        auto channel = [](unsigned long inPixel, unsigned long inMask) -> uint32_t
        {
            if (!inMask)
                return 0;
            int shift = 0;
            while (!((inMask >> shift) & 1))
                ++shift;
            const unsigned long max = inMask >> shift;
            return static_cast<uint32_t>(((inPixel & inMask) >> shift) * 255 / max);
        };
        for (int y = 0; y < image->height; ++y)
        {
            // Each row starts at its stride offset, not at width*4.
            uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = 0; x < image->width; ++x)
            {
                const unsigned long p = XGetPixel(image, x, y);
                row[x] = (channel(p, redMask) << 16) | (channel(p, greenMask) << 8) |
                         channel(p, blueMask);
            }
        }
        XDestroyImage(image);
        // Tells cairo its pixel data changed before the PNG is encoded.
        cairo_surface_mark_dirty(surface);
        const cairo_status_t status = cairo_surface_write_to_png(surface, inPath.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS)
        {
            outError = "could not write " + inPath + ": " + cairo_status_to_string(status);
            return false;
        }
        return true;
    }

private:
    // True only for a rectangle of positive size. On false, outWidth and outHeight keep their
    // values.
    bool readRect(int& outWidth, int& outHeight)
    {
        ERect* rect = nullptr;
        // The plug-in stores a pointer to its own rectangle into rect, or leaves it null.
        mHost.dispatch(effEditGetRect, 0, 0, &rect);
        if (!rect)
            return false;
        const int width = rect->right - rect->left;
        const int height = rect->bottom - rect->top;
        if (width <= 0 || height <= 0)
            return false;
        outWidth = width;
        outHeight = height;
        return true;
    }

    // The fallback check for plug-ins that return 0 from effEditOpen: any child window under ours
    // counts as an open editor.
    bool editorChildExists()
    {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(mDisplay, mWindow, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        return count > 0;
    }

    void movePointer(int inX, int inY)
    {
        Window child;
        int rootX, rootY;
        // XTestFakeMotionEvent takes root-window coordinates, so the window's pixels are
        // translated first.
        XTranslateCoordinates(mDisplay, mWindow, DefaultRootWindow(mDisplay), inX, inY, &rootX,
                              &rootY, &child);
        XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rootX, rootY, CurrentTime);
    }

    // Every bit other than shift, ctrl and alt, including kModSuper, gives the left Super key.
    static KeySym keyOf(unsigned int inBit)
    {
        switch (inBit)
        {
        case kModShift:
            return XK_Shift_L;
        case kModCtrl:
            return XK_Control_L;
        case kModAlt:
            return XK_Alt_L;
        default:
            return XK_Super_L;
        }
    }

    // Holds exactly the modifier keys of inWanted from now on.
    void pressModifiers(unsigned int inWanted)
    {
        // Presses only the keys not already held.
        for (unsigned int bit = 1; bit <= kModSuper; bit <<= 1)
            if ((inWanted & bit) && !(mHeld & bit))
            {
                const KeyCode code = XKeysymToKeycode(mDisplay, keyOf(bit));
                if (code)
                    XTestFakeKeyEvent(mDisplay, code, True, CurrentTime);
                // The bit counts as held even when the display has no keycode for its key.
                mHeld |= bit;
            }
    }
    void releaseModifiers(unsigned int inWanted)
    {
        // Releases only the held keys that inWanted does not name. With inWanted 0 it releases all
        // of them.
        for (unsigned int bit = 1; bit <= kModSuper; bit <<= 1)
            if ((mHeld & bit) && !(inWanted & bit))
            {
                const KeyCode code = XKeysymToKeycode(mDisplay, keyOf(bit));
                if (code)
                    XTestFakeKeyEvent(mDisplay, code, False, CurrentTime);
                mHeld &= ~bit;
            }
        // The sync lets the releases reach the display before run sends any presses.
        XSync(mDisplay, False);
    }

    EditorHost& mHost;
    Display* mDisplay;
    Window mWindow = 0;
    bool mOpen = false;
    // The modifier bits this session has faked down.
    unsigned int mHeld = 0;
};

// Appends the file's steps to outSteps in order. It stops at the first bad line, whose number it
// adds to outError.
bool readScript(const std::string& inPath, std::vector<Step>& outSteps, std::string& outError)
{
    std::ifstream in(inPath);
    if (!in)
    {
        outError = "cannot read the script " + inPath;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        // Counts every line, including blanks and comments, so the number matches the file.
        ++number;
        // '#' cuts the rest of the line wherever it appears.
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        // Lines left with only spaces, tabs or a carriage return are skipped, which also covers
        // files with CRLF endings.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        Step step;
        if (!parseStep(line, step, outError))
        {
            // Reported as path:line: message.
            outError = inPath + ":" + std::to_string(number) + ": " + outError;
            return false;
        }
        outSteps.push_back(step);
    }
    return true;
}

} // namespace

// Parses the options, checks for a display and XTest, and loads the plug-in. It then opens the
// editor, idles, runs the steps, idles again and saves the picture. At the end it prints the edit
// counts and every parameter's value. Returns kExitUsage, kExitFailed or kExitOk.
int runEditorCommand(int inCount, char** inArgs)
{
    std::string pluginPath, pngPath;
    long long idleMs = 300;
    std::vector<Step> steps;
    std::vector<std::string> inlineSteps;
    auto usageError = [](const std::string& inWhy)
    {
        reportError("editor", inWhy);
        std::fputs(kEditorUsage, stderr);
        return kExitUsage;
    };
    for (int i = 1; i < inCount; ++i)
    {
        const std::string arg = inArgs[i];
        // An option given as the last argument without its value falls through to the "unknown or
        // incomplete" error.
        const bool hasValue = i + 1 < inCount;
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(kEditorUsage, stdout);
            return kExitOk;
        }
        else if (arg == "--step" && hasValue)
        {
            // Kept as text and parsed after all options, so inline steps always run after every
            // script's steps, wherever they appear on the command line.
            inlineSteps.push_back(inArgs[++i]);
        }
        else if (arg == "--script" && hasValue)
        {
            std::string error;
            // Each --script is read at once and appended, so several scripts run in the order
            // given.
            if (!readScript(inArgs[++i], steps, error))
                return usageError(error);
        }
        else if (arg == "--png" && hasValue)
        {
            pngPath = inArgs[++i];
        }
        else if (arg == "--idle" && hasValue)
        {
            if (!parseInteger(inArgs[++i], idleMs) || idleMs < 0 || idleMs > kMaxIdle)
                return usageError("--idle takes milliseconds from 0 to 600000");
        }
        else if (!arg.empty() && arg[0] == '-')
        {
            return usageError("unknown or incomplete option '" + arg + "'");
        }
        else if (pluginPath.empty())
        {
            // The first argument that is not an option is the plug-in. A second one is an error.
            pluginPath = arg;
        }
        else
        {
            return usageError("unexpected argument '" + arg + "'");
        }
    }
    if (pluginPath.empty())
        return usageError("no plug-in given");
    for (const std::string& text : inlineSteps)
    {
        Step step;
        std::string error;
        if (!parseStep(text, step, error))
            return usageError(error);
        steps.push_back(step);
    }

    // A null name makes Xlib use the DISPLAY environment variable.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        reportError("editor", "no X display: set DISPLAY, or run under 'xvfb-run -a'");
        return kExitFailed;
    }
    int xtestEvent, xtestError, xtestMajor, xtestMinor;
    // XTest is needed only to replay steps, so a run with no steps, for a picture only, works
    // without it.
    if (!steps.empty() &&
        !XTestQueryExtension(display, &xtestEvent, &xtestError, &xtestMajor, &xtestMinor))
    {
        XCloseDisplay(display);
        reportError("editor", "the display has no XTest extension to replay steps with");
        return kExitFailed;
    }

    int result = kExitOk;
    {
        // Scoped so that the session closes and the plug-in unloads before the display is closed
        // below.
        EditorHost host;
        std::string error;
        if (!host.load(pluginPath, error))
        {
            XCloseDisplay(display);
            reportError("editor", error);
            return kExitFailed;
        }
        // The plug-in is opened, set to 44100 Hz with blocks of 512 and resumed before its editor
        // is touched.
        host.open();
        host.setSampleRate(44100.0);
        host.setBlockSize(512);
        host.resume();
        if (!(host.effect()->flags & effFlagsHasEditor))
        {
            reportError("editor", "the plug-in has no editor");
            result = kExitFailed;
        }
        else
        {
            EditorSession session(host, display);
            if (!session.open(error))
            {
                reportError("editor", error);
                result = kExitFailed;
            }
            else
            {
                // Lets the editor draw before the first step.
                session.idleFor(idleMs);
                for (const Step& step : steps)
                {
                    if (!session.run(step, error))
                    {
                        reportError("editor", step.text + ": " + error);
                        result = kExitFailed;
                        // Stops at the first failing step. The final idle and the --png picture
                        // are then skipped.
                        break;
                    }
                }
                if (result == kExitOk)
                {
                    session.idleFor(idleMs);
                    if (!pngPath.empty() && !session.savePicture(pngPath, error))
                    {
                        reportError("editor", error);
                        result = kExitFailed;
                    }
                }
                // Printed even after a failed step, as long as the editor opened.
                std::printf("edits: begin %d, end %d, automated values %d\n", host.beginEditCount(),
                            host.endEditCount(), host.automateCount());
                // What the steps left each parameter at, for scripts to check.
                for (VstInt32 i = 0; i < host.effect()->numParams; ++i)
                    std::printf("parameter %d: %.6f\n", static_cast<int>(i),
                                static_cast<double>(host.getParameter(i)));
            }
            // Closes the editor before the plug-in is unloaded.
            session.close();
        }
        host.unload();
    }
    // Closed last, after everything that used the display.
    XCloseDisplay(display);
    return result;
}

} // namespace vsthost
