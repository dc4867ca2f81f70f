// The steps the editor command replays, as written on its command line or
// in a script: pointer moves and button presses in window pixels, waits and
// pictures. Parsing only; EditorSession carries them out.
#pragma once

#include <string>
#include <vector>

namespace vsthost
{

struct EditorStep
{
    std::string kind; // move, press, release, click, wait or png
    int x = 0;
    int y = 0;
    unsigned int button = 1;
    unsigned int modifiers = 0; // ModifierBit bits
    long long ms = 0;
    std::string path;
    std::string text; // as written, for messages
};

// Reads one step; on failure outError says why.
bool parseEditorStep(const std::string& inText, EditorStep& outStep, std::string& outError);

// Appends the steps of the script at inPath, one a line, '#' starting a
// comment; on failure outError names the file and the line.
bool readEditorScript(const std::string& inPath, std::vector<EditorStep>& outSteps,
                      std::string& outError);

} // namespace vsthost
