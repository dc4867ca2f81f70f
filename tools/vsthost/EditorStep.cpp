/*
 * Turns the editor command's step texts into EditorStep records. parseEditorStep splits a text
 * into whitespace-separated words, takes the first as the kind and checks the rest by kind.
 * readEditorScript drops comments and blank lines from a script file, passes each remaining line
 * to parseEditorStep, and puts the file and line in front of any error.
 */
#include "EditorStep.h"

#include "ArgParse.h"
#include "EditorLimits.h"
#include "ModifierKeys.h"

#include <fstream>
#include <sstream>

namespace vsthost
{

namespace
{

// One of the words after a pointer step's X and Y: a button (not for a
// move) or a modifier key to hold. Answers false for any other word.
bool takeButtonOrModifier(const std::string& inWord, EditorStep& ioStep)
{
    // On a move a button word falls through to the modifier checks and so ends as unknown. A
    // repeated button word keeps the last one, and a repeated modifier sets the same bit again.
    if (ioStep.kind != "move" && (inWord == "left" || inWord == "middle" || inWord == "right"))
        ioStep.button = inWord == "left" ? 1 : (inWord == "middle" ? 2 : 3);
    else if (inWord == "shift")
        ioStep.modifiers |= kModShift;
    else if (inWord == "ctrl")
        ioStep.modifiers |= kModCtrl;
    else if (inWord == "alt")
        ioStep.modifiers |= kModAlt;
    else if (inWord == "super")
        ioStep.modifiers |= kModSuper;
    else
        return false;
    return true;
}

} // namespace

bool parseEditorStep(const std::string& inText, EditorStep& outStep, std::string& outError)
{
    std::istringstream words(inText);
    std::vector<std::string> parts;
    std::string word;
    while (words >> word)
        parts.push_back(word);
    // The step is reset so that no field of an earlier step carries over. The text is kept even on
    // failure, for messages.
    outStep = EditorStep();
    outStep.text = inText;
    if (parts.empty())
    {
        outError = "empty step";
        return false;
    }
    outStep.kind = parts[0];
    // Answers true only when the word exists, is an integer and lies in [inMin, inMax]. A missing
    // word and an out-of-range one give the same false.
    auto number = [&](size_t inIndex, long long inMin, long long inMax, long long& outValue)
    {
        return inIndex < parts.size() && parseInteger(parts[inIndex], outValue) &&
               outValue >= inMin && outValue <= inMax;
    };
    if (outStep.kind == "wait")
    {
        if (parts.size() != 2 || !number(1, 0, kMaxIdleMs, outStep.ms))
        {
            outError = "'wait' takes milliseconds from 0 to 600000: " + inText;
            return false;
        }
        return true;
    }
    if (outStep.kind == "png")
    {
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
    if (!number(1, -kMaxWindowSide, kMaxWindowSide, x) ||
        !number(2, -kMaxWindowSide, kMaxWindowSide, y))
    {
        outError = "a step needs X and Y in window pixels: " + inText;
        return false;
    }
    outStep.x = static_cast<int>(x);
    outStep.y = static_cast<int>(y);
    // Every word after X and Y must be a button or a modifier, in any order. For example, "click
    // 10 20 right shift" gives button 3 with kModShift held.
    for (size_t i = 3; i < parts.size(); ++i)
    {
        if (!takeButtonOrModifier(parts[i], outStep))
        {
            outError = "unknown word '" + parts[i] + "' in step: " + inText;
            return false;
        }
    }
    return true;
}

bool readEditorScript(const std::string& inPath, std::vector<EditorStep>& outSteps,
                      std::string& outError)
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
        // Every line read is counted, skipped ones too, so an error names the file's own line.
        // Steps from lines before a failing one stay in outSteps.
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        EditorStep step;
        if (!parseEditorStep(line, step, outError))
        {
            outError = inPath + ":" + std::to_string(number) + ": " + outError;
            return false;
        }
        outSteps.push_back(step);
    }
    return true;
}

} // namespace vsthost
