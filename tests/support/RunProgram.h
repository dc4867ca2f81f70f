// Runs a program as a test drives a tool: the arguments as given (no
// shell), standard output collected.
#pragma once

#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// Runs inArgs (inArgs[0] the program's path) and answers its exit status,
// or -1 when it could not run or did not exit; its standard output goes to
// outOutput.
inline int RunProgram(const std::vector<std::string>& inArgs, std::string& outOutput)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    std::vector<char*> argv;
    argv.reserve(inArgs.size() + 1);
    for (const std::string& arg : inArgs)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0)
    {
        close(fds[0]);
        return -1;
    }
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof(buffer))) > 0)
        outOutput.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
