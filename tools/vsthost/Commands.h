// The vsthost commands. Each lives in its own file and is listed once in the
// table in main.cpp; to add one, declare its run function here and add its
// line to that table.
#pragma once

namespace vsthost
{

// Runs one command on its own arguments (inArgs[0] is the command's name).
// Answers the process exit code: 0 done, 1 failed, 2 wrong usage.
typedef int (*CommandProc)(int inCount, char** inArgs);

struct Command
{
    const char* name;
    const char* usage;   // the arguments, as shown in the help
    const char* summary; // one line of what it does
    CommandProc run;
};

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Answered by a command's option parsing when it printed the usage because
// it was asked for: the command ends there, done.
constexpr int kHelpShown = -1;

int runInfoCommand(int inCount, char** inArgs);
int runRenderCommand(int inCount, char** inArgs);
int runEditorCommand(int inCount, char** inArgs);

} // namespace vsthost
