// vsthost info PLUGIN: everything the plug-in tells a host about itself, as
// "key: value" lines that people read and scripts can pick apart.
#include "ArgParse.h"
#include "Commands.h"
#include "PluginHost.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace vsthost
{

namespace
{

// Printed to stdout for --help and to stderr when the argument count is wrong.
const char* kInfoUsage =
    "usage: vsthost info PLUGIN\n"
    "Loads the plug-in as a host does (44100 Hz, blocks of 512) and prints its\n"
    "names, unique ID, version, inputs, outputs, flags, latency, every program\n"
    "name and every parameter's name, label, value and display text.\n";

// Formats the ID as hex and as a signed decimal, and adds its four bytes as characters, most
// significant first, only when all four are printable. An ID of -1 gives "0xFFFFFFFF (-1)", since
// 0xFF is not printable.
std::string uniqueIdText(VstInt32 inId)
{
    char text[64];
    const unsigned int id = static_cast<unsigned int>(inId);
    std::snprintf(text, sizeof(text), "0x%08X (%d", id, static_cast<int>(inId));
    std::string result = text;
    char chars[5] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16),
                     static_cast<char>(id >> 8), static_cast<char>(id), 0};
    bool printable = true;
    for (int i = 0; i < 4; ++i)
        if (!std::isprint(static_cast<unsigned char>(chars[i])))
            printable = false;
    if (printable)
        result += std::string(", '") + chars + "'";
    return result + ")";
}

// Gives the hex value followed by the names of the known bits that are set, in table order. Bits
// not in the table show only in the hex, and a value with no known bits ends in "()".
std::string flagsText(VstInt32 inFlags)
{
    struct FlagName
    {
        VstInt32 bit;
        const char* name;
    };
    static const FlagName kNames[] = {
        {effFlagsHasEditor, "editor"},
        {effFlagsCanReplacing, "replacing"},
        {effFlagsProgramChunks, "program-chunks"},
        {effFlagsIsSynth, "synth"},
        {effFlagsNoSoundInStop, "no-sound-in-stop"},
        {effFlagsCanDoubleReplacing, "double-replacing"},
    };
    char hex[32];
    std::snprintf(hex, sizeof(hex), "0x%08X", static_cast<unsigned int>(inFlags));
    std::string names;
    for (const FlagName& flag : kNames)
    {
        if (!(inFlags & flag.bit))
            continue;
        if (!names.empty())
            names += ", ";
        names += flag.name;
    }
    return std::string(hex) + " (" + names + ")";
}

} // namespace

int runInfoCommand(int inCount, char** inArgs)
{
    // Help is recognised only as the sole argument after the command name.
    if (inCount == 2 &&
        (std::strcmp(inArgs[1], "--help") == 0 || std::strcmp(inArgs[1], "-h") == 0))
    {
        std::fputs(kInfoUsage, stdout);
        return kExitOk;
    }
    // Exactly one argument, the plug-in path, is required.
    if (inCount != 2)
    {
        std::fputs(kInfoUsage, stderr);
        return kExitUsage;
    }

    PluginHost host;
    std::string error;
    if (!host.load(inArgs[1], error))
    {
        reportError("info", error);
        return kExitFailed;
    }
    // The plug-in is configured but never resumed, since it is only queried here.
    host.open();
    host.setSampleRate(44100.0);
    host.setBlockSize(512);

    AEffect* effect = host.effect();
    std::printf("plugin: %s\n", host.path().c_str());
    std::printf("name: %s\n", host.effectName().c_str());
    std::printf("vendor: %s\n", host.vendorString().c_str());
    std::printf("product: %s\n", host.productString().c_str());
    std::printf("unique ID: %s\n", uniqueIdText(effect->uniqueID).c_str());
    std::printf("version: %d\n", static_cast<int>(effect->version));
    // These dispatch calls return plain integers, printed as long.
    std::printf("vendor version: %ld\n", static_cast<long>(host.dispatch(effGetVendorVersion)));
    std::printf("VST version: %ld\n", static_cast<long>(host.dispatch(effGetVstVersion)));
    std::printf("category: %ld\n", static_cast<long>(host.dispatch(effGetPlugCategory)));
    std::printf("inputs: %d\n", static_cast<int>(effect->numInputs));
    std::printf("outputs: %d\n", static_cast<int>(effect->numOutputs));
    std::printf("flags: %s\n", flagsText(effect->flags).c_str());
    std::printf("editor: %s\n", (effect->flags & effFlagsHasEditor) ? "yes" : "no");
    std::printf("latency: %d\n", static_cast<int>(host.latency()));
    std::printf("tail: %ld\n", static_cast<long>(host.dispatch(effGetTailSize)));

    const std::vector<std::string> programs = host.programNames();
    // The count comes from numPrograms, while the list printed below follows what programNames
    // returns.
    std::printf("programs: %d (current: %d)\n", static_cast<int>(effect->numPrograms),
                static_cast<int>(host.getProgram()));
    for (size_t i = 0; i < programs.size(); ++i)
        std::printf("  program %zu: \"%s\"\n", i, programs[i].c_str());

    std::printf("parameters: %d\n", static_cast<int>(effect->numParams));
    // Each line gives the parameter's name, label, value and display text as the plug-in reports
    // them.
    for (VstInt32 i = 0; i < effect->numParams; ++i)
    {
        std::printf("  parameter %d: name \"%s\", label \"%s\", value %.6f, display \"%s\"\n",
                    static_cast<int>(i), host.parameterName(i).c_str(),
                    host.parameterLabel(i).c_str(), static_cast<double>(host.getParameter(i)),
                    host.parameterDisplay(i).c_str());
    }
    // Flushes stdout before the plug-in is unloaded.
    std::fflush(stdout);
    host.unload();
    return kExitOk;
}

} // namespace vsthost
