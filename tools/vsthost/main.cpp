// vsthost: a command-line host that loads VST 2.4 plug-ins as a host does.
#include "Commands.h"

#include <cstdio>
#include <cstring>

namespace
{

using vsthost::Command;

// Each entry gives a command's name, argument synopsis, summary and handler. main searches the
// table in this order, and printUsage lists it in the same order.
const Command kCommands[] = {
    {"info", "PLUGIN", "print what the plug-in reports: names, IDs, programs, parameters",
     vsthost::runInfoCommand},
    {"render", "PLUGIN (IN.wav | --generate KIND) OUT.wav [options]",
     "run audio through the plug-in into a 32-bit float WAV file", vsthost::runRenderCommand},
    {"editor", "PLUGIN [--step TEXT]... [--script FILE] [--png OUT.png] [--idle MS]",
     "open the editor in an X11 window, replay mouse steps, save its picture",
     vsthost::runEditorCommand},
};

// Lists every command with its synopsis and summary on inOut.
void printUsage(FILE* inOut)
{
    std::fprintf(inOut, "usage: vsthost COMMAND ARGUMENTS\n\ncommands:\n");
    for (const Command& command : kCommands)
        std::fprintf(inOut, "  %s %s\n      %s\n", command.name, command.usage, command.summary);
    std::fprintf(inOut, "\n'vsthost COMMAND --help' tells more about one command.\n");
}

} // namespace

int main(int argc, char** argv)
{
    // With no command, the usage goes to stderr as a usage error.
    if (argc < 2)
    {
        printUsage(stderr);
        return vsthost::kExitUsage;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
        std::strcmp(argv[1], "help") == 0)
    {
        printUsage(stdout);
        return vsthost::kExitOk;
    }
    // argv + 1 leaves the command's name as element 0, so each handler reads its own arguments
    // from index 1.
    for (const Command& command : kCommands)
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(argc - 1, argv + 1);
    // Any other first word is an unknown command and gets the full usage on stderr.
    std::fprintf(stderr, "vsthost: unknown command '%s'\n\n", argv[1]);
    printUsage(stderr);
    return vsthost::kExitUsage;
}
