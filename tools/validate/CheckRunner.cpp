/*
 * Runs one check in a child process made by fork and hands its Outcome back through a pipe. The
 * child runs the check, turns any exception into a failure, writes the serialized Outcome into the
 * pipe and leaves with _exit. The parent reads the pipe with poll until end of file or the time
 * limit, kills the child on timeout, reaps it, and builds the Outcome from the timeout, the
 * terminating signal, a missing verdict or the verdict text, in that order. Standard output is
 * flushed before forking, so buffered text is not written twice.
 */
#include "CheckRunner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace validate
{

namespace
{

// write may take only part of the text, so it loops until all is written; on an error it stops,
// and the parent then sees a short or empty verdict.
void writeAll(int inFd, const std::string& inText)
{
    size_t done = 0;
    while (done < inText.size())
    {
        const ssize_t n = write(inFd, inText.data() + done, inText.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

[[noreturn]] void runChild(const Check& inCheck, const CheckContext& inContext, int inFd)
{
    Outcome outcome;
    try
    {
        inCheck.run(inContext, outcome);
    }
    catch (const std::exception& e)
    {
        outcome.fail(std::string("the validator stopped: ") + e.what());
    }
    catch (...)
    {
        outcome.fail("the validator stopped on an unknown exception");
    }
    writeAll(inFd, outcome.serialize());
    close(inFd);
    // _exit does not flush stdio buffers, so this is done by hand.
    std::fflush(nullptr);
    // Leave without running the plug-ins' or the libraries' exit handlers a
    // second time; the parent process owns those.
    _exit(0);
}

} // namespace

Outcome runIsolated(const Check& inCheck, const CheckContext& inContext)
{
    int fds[2];
    if (pipe(fds) != 0)
    {
        Outcome o;
        o.fail("cannot make a pipe");
        return o;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
    {
        close(fds[0]);
        close(fds[1]);
        Outcome o;
        o.fail("cannot fork");
        return o;
    }
    if (child == 0)
    {
        close(fds[0]);
        runChild(inCheck, inContext, fds[1]);
    }
    // The parent must close its write end; otherwise read never sees end of file and every check
    // would run until the time limit.
    close(fds[1]);

    std::string verdict;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::seconds(inContext.strictness.timeoutSeconds);
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most one second at a time, or less when less is left: 2500 ms left waits 1000,
        // 300 ms left waits 300.
        const int ready = poll(&p, 1, static_cast<int>(left.count() > 1000 ? 1000 : left.count()));
        if (ready < 0 && errno != EINTR)
            break;
        // A timeout or an interrupted poll goes round again and recomputes the time left.
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof(buffer));
        if (n <= 0)
            break; // the child closed its end
        verdict.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (timedOut)
        kill(child, SIGKILL);
    int status = 0;
    // Retries on EINTR so the child is always reaped, whether it ended by itself or was killed.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }

    Outcome o;
    if (timedOut)
    {
        o.fail("no verdict within " + std::to_string(inContext.strictness.timeoutSeconds) +
               " s: the plug-in hangs, deadlocks or works far slower than real time");
    }
    else if (WIFSIGNALED(status))
    {
        // Only this thread runs checks and reads signal names.
        o.fail(std::string("crashed with signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")"); // NOLINT(concurrency-mt-unsafe)
    }
    else if (verdict.empty())
    {
        // -1 stands for a child that did not exit normally.
        o.fail("ended without a verdict, exit status " +
               std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
               " (see the messages above)");
    }
    else
    {
        o = Outcome::deserialize(verdict);
    }
    return o;
}

} // namespace validate
