// Runs a program to its end as a test drives a tool, and keeps what it
// printed.
#pragma once

#include "ChildProcess.h"

#include <string>
#include <vector>

namespace brxtest
{

struct ProgramRun
{
    int mExitCode = -1; // -1 when it could not run or did not exit by itself
    std::string mOut;
    std::string mErr;
};

// Runs inArgs (inArgs[0] the program's path) with standard input from
// /dev/null, and collects its standard output and error apart.
inline ProgramRun RunProgram(const std::vector<std::string>& inArgs)
{
    ProgramRun run;
    ChildProcess child;
    if (child.Start(inArgs, ChildProcess::Output::kCollect))
        run.mExitCode = child.Finish(run.mOut, run.mErr);
    return run;
}

} // namespace brxtest
