// A display server of a test's own: starts Xvfb on a display number that
// Xvfb picks itself (-displayfd), points DISPLAY at it and stops it again.
// Without an Xvfb binary the test fails and says what to install.
#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

inline std::string findXvfb()
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    dirs += ":/usr/bin";
    size_t start = 0;
    while (start <= dirs.size())
    {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

class XvfbServer
{
public:
    // inScreen is Xvfb's screen geometry, WIDTHxHEIGHTxDEPTH.
    bool start(std::string& outError, const char* inScreen = "320x240x24")
    {
        std::string binary = findXvfb();
        if (binary.empty())
        {
            outError = "Xvfb was not found on PATH: install the package xvfb "
                       "(scripts/install-deps.sh does)";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0)
        {
            outError = "pipe failed";
            return false;
        }
        std::string fd = std::to_string(fds[1]);
        // -noreset: by default the server resets whenever its last client
        // leaves and refuses connections meanwhile. The programs a test
        // starts one after another are each its only client, so the next
        // one would now and then find no display (on a busy machine often).
        const char* argv[] = {binary.c_str(), "-displayfd", fd.c_str(), "-screen",  "0",
                              inScreen,       "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // Xvfb reports every display number it finds taken; not our news.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // Nor does it hold the test's output: a test that dies without
        // stopping it would otherwise keep ctest waiting on that pipe.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawn(&mPid, binary.c_str(), &actions, nullptr,
                             const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0)
        {
            close(fds[0]);
            mPid = 0;
            outError = "could not start " + binary;
            return false;
        }
        std::string number;
        pollfd p = {fds[0], POLLIN, 0};
        while (poll(&p, 1, 15000) > 0)
        {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty())
        {
            outError = "Xvfb did not report its display";
            return false;
        }
        mDisplayName = ":" + number;
        setenv("DISPLAY", mDisplayName.c_str(), 1);
        excuseCairoXlibLeak();
        return true;
    }
    ~XvfbServer()
    {
        if (mPid > 0)
        {
            kill(mPid, SIGTERM);
            int status;
            waitpid(mPid, &status, 0);
        }
    }
    const std::string& name() const { return mDisplayName; }

private:
    // Programs started from now on draw on this display; under
    // AddressSanitizer they excuse cairo's one block per connection (see
    // x11-children.supp). This process's own options were read at its start.
    static void excuseCairoXlibLeak()
    {
        const char* asan = std::getenv("ASAN_OPTIONS");
        if (!asan)
            return;
        std::string options = std::string(asan) + ":fast_unwind_on_malloc=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        std::string lsan = "suppressions=" + std::string(BRX_CHILD_LSAN_SUPPRESSIONS);
        if (const char* old = std::getenv("LSAN_OPTIONS"))
            lsan = std::string(old) + ":" + lsan;
        setenv("LSAN_OPTIONS", lsan.c_str(), 1);
    }

    pid_t mPid = 0;
    std::string mDisplayName;
};
