/*
 * Builds plug-in paths and runs the validator program, keeping its exit code and standard output.
 * line() and summary() then scan that kept output text.
 */
#include "ValidatorRun.h"

#include "RunProgram.h"

#include <sstream>

std::string pluginPath(const std::string& inName)
{
    // For a name "x" this gives PLUGINS_DIR/x/x.so, one folder per plug-in named like its file.
    return std::string(PLUGINS_DIR) + "/" + inName + "/" + inName + ".so";
}

ValidatorRun runValidator(const std::vector<std::string>& inArguments)
{
    std::vector<std::string> args = {VALIDATE_PATH};
    args.insert(args.end(), inArguments.begin(), inArguments.end());
    // Its standard error (usage, the plug-ins' own messages) is not judged.
    const brxtest::ProgramRun program = brxtest::RunProgram(args);
    ValidatorRun run;
    run.exitCode = program.mExitCode;
    run.output = program.mOut;
    return run;
}

std::string ValidatorRun::line(const std::string& inPlugin, const std::string& inCheck) const
{
    std::istringstream lines(output);
    std::string line;
    // The key starts with a space and must end the line or be followed by ':', so a check "name"
    // does not match a line for "names". The first matching line wins, and an empty string means
    // none matched.
    const std::string key = " " + inPlugin + ": " + inCheck;
    while (std::getline(lines, line))
    {
        const size_t at = line.find(key);
        if (at != std::string::npos &&
            (line.size() == at + key.size() || line[at + key.size()] == ':'))
            return line;
    }
    return {};
}

std::string ValidatorRun::summary() const
{
    std::istringstream lines(output);
    std::string line;
    std::string last;
    // Blank lines are skipped, so a trailing newline doesn't make the summary empty. Empty output
    // gives an empty summary.
    while (std::getline(lines, line))
        if (!line.empty())
            last = line;
    return last;
}
