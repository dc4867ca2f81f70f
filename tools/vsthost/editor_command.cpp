// vsthost editor: opens a plug-in's editor in a real X11 window, as a host
// does, runs the idle loop, replays scripted mouse steps through XTest and
// saves the window's picture as PNG. Needs a display (DISPLAY; in CI an
// Xvfb, for instance under "xvfb-run -a").
//
// This file reads the command line and reports; the steps are parsed in
// EditorStep, carried out by EditorSession through XTestInput, and the
// pictures read back by WindowPicture.
#include "ArgParse.h"
#include "Commands.h"
#include "EditorHost.h"
#include "EditorLimits.h"
#include "EditorSession.h"
#include "EditorStep.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vsthost
{

namespace
{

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

struct EditorOptions
{
    std::string pluginPath;
    std::string pngPath;
    long long idleMs = 300;
    std::vector<EditorStep> steps; // the script's, then the --step ones
};

int usageError(const std::string& inWhy)
{
    reportError("editor", inWhy);
    std::fputs(kEditorUsage, stderr);
    return kExitUsage;
}

// Answers kExitOk when the options are usable, kHelpShown, or else prints
// why not and answers kExitUsage.
int parseOptions(int inCount, char** inArgs, EditorOptions& outOptions)
{
    std::vector<std::string> inlineSteps;
    for (int i = 1; i < inCount; ++i)
    {
        const std::string arg = inArgs[i];
        const bool hasValue = i + 1 < inCount;
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(kEditorUsage, stdout);
            return kHelpShown;
        }
        else if (arg == "--step" && hasValue)
        {
            inlineSteps.push_back(inArgs[++i]);
        }
        else if (arg == "--script" && hasValue)
        {
            std::string error;
            if (!readEditorScript(inArgs[++i], outOptions.steps, error))
                return usageError(error);
        }
        else if (arg == "--png" && hasValue)
        {
            outOptions.pngPath = inArgs[++i];
        }
        else if (arg == "--idle" && hasValue)
        {
            long long& idleMs = outOptions.idleMs;
            if (!parseInteger(inArgs[++i], idleMs) || idleMs < 0 || idleMs > kMaxIdleMs)
                return usageError("--idle takes milliseconds from 0 to 600000");
        }
        else if (!arg.empty() && arg[0] == '-')
        {
            return usageError("unknown or incomplete option '" + arg + "'");
        }
        else if (outOptions.pluginPath.empty())
        {
            outOptions.pluginPath = arg;
        }
        else
        {
            return usageError("unexpected argument '" + arg + "'");
        }
    }
    if (outOptions.pluginPath.empty())
        return usageError("no plug-in given");
    for (const std::string& text : inlineSteps)
    {
        EditorStep step;
        std::string error;
        if (!parseEditorStep(text, step, error))
            return usageError(error);
        outOptions.steps.push_back(step);
    }
    return kExitOk;
}

// The display, checked for XTest when there are steps to replay; null
// (with the reason reported) when it cannot serve.
Display* openDisplay(bool inNeedsXTest)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        reportError("editor", "no X display: set DISPLAY, or run under 'xvfb-run -a'");
        return nullptr;
    }
    int xtestEvent, xtestError, xtestMajor, xtestMinor;
    if (inNeedsXTest &&
        !XTestQueryExtension(display, &xtestEvent, &xtestError, &xtestMajor, &xtestMinor))
    {
        XCloseDisplay(display);
        reportError("editor", "the display has no XTest extension to replay steps with");
        return nullptr;
    }
    return display;
}

// Idles, replays the steps, idles again and saves the final picture; stops
// at the first step that fails.
int replaySteps(EditorSession& inSession, const EditorOptions& inOptions)
{
    std::string error;
    inSession.idleFor(inOptions.idleMs);
    for (const EditorStep& step : inOptions.steps)
    {
        if (!inSession.run(step, error))
        {
            reportError("editor", step.text + ": " + error);
            return kExitFailed;
        }
    }
    inSession.idleFor(inOptions.idleMs);
    if (!inOptions.pngPath.empty() && !inSession.savePicture(inOptions.pngPath, error))
    {
        reportError("editor", error);
        return kExitFailed;
    }
    return kExitOk;
}

// What the steps left behind, for scripts to check: the host's count of
// edits and each parameter's value.
void printOutcome(EditorHost& inHost)
{
    std::printf("edits: begin %d, end %d, automated values %d\n", inHost.beginEditCount(),
                inHost.endEditCount(), inHost.automateCount());
    for (VstInt32 i = 0; i < inHost.effect()->numParams; ++i)
        std::printf("parameter %d: %.6f\n", static_cast<int>(i),
                    static_cast<double>(inHost.getParameter(i)));
}

// Opens the editor of a running plug-in, replays the steps and closes it.
int runEditor(EditorHost& inHost, Display* inDisplay, const EditorOptions& inOptions)
{
    if (!(inHost.effect()->flags & effFlagsHasEditor))
    {
        reportError("editor", "the plug-in has no editor");
        return kExitFailed;
    }
    int result = kExitOk;
    EditorSession session(inHost, inDisplay);
    std::string error;
    if (!session.open(error))
    {
        reportError("editor", error);
        result = kExitFailed;
    }
    else
    {
        result = replaySteps(session, inOptions);
        printOutcome(inHost);
    }
    session.close();
    return result;
}

} // namespace

int runEditorCommand(int inCount, char** inArgs)
{
    EditorOptions options;
    const int parsed = parseOptions(inCount, inArgs, options);
    if (parsed == kHelpShown)
        return kExitOk;
    if (parsed != kExitOk)
        return parsed;

    Display* display = openDisplay(!options.steps.empty());
    if (!display)
        return kExitFailed;

    int result = kExitOk;
    {
        EditorHost host;
        std::string error;
        if (!host.load(options.pluginPath, error))
        {
            XCloseDisplay(display);
            reportError("editor", error);
            return kExitFailed;
        }
        host.open();
        host.setSampleRate(44100.0);
        host.setBlockSize(512);
        host.resume();
        result = runEditor(host, display, options);
        host.unload();
    }
    XCloseDisplay(display);
    return result;
}

} // namespace vsthost
