// A display server of a test's own: starts Xvfb on a display number that
// Xvfb picks itself (-displayfd), points DISPLAY at it and stops it again,
// also when the test program dies (see ChildProcess.h).
// Without an Xvfb binary the test fails and says what to install.
#pragma once

#include "ChildProcess.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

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
        if (pipe2(fds, O_CLOEXEC) != 0)
        {
            outError = "pipe failed";
            return false;
        }
        // Its output is thrown away: it reports every display number it
        // finds taken, not our news, and holding the test's output it would
        // keep ctest waiting after a test that died.
        // -noreset: by default the server resets whenever its last client
        // leaves and refuses connections meanwhile. The programs a test
        // starts one after another are each its only client, so the next
        // one would now and then find no display (on a busy machine often).
        const bool started =
            mProcess.Start({binary, "-displayfd", std::to_string(fds[1]), "-screen", "0", inScreen,
                            "-nolisten", "tcp", "-noreset"},
                           brxtest::ChildProcess::Output::kDiscard, fds[1]);
        close(fds[1]);
        if (!started)
        {
            close(fds[0]);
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
        // A test starts its server before any thread of its own, so nothing
        // reads the environment while it changes, here and below.
        setenv("DISPLAY", mDisplayName.c_str(), 1); // NOLINT(concurrency-mt-unsafe)
        excuseCairoXlibLeak();
        return true;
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
        setenv("ASAN_OPTIONS", options.c_str(), 1); // NOLINT(concurrency-mt-unsafe)
        std::string lsan = "suppressions=" + std::string(BRX_CHILD_LSAN_SUPPRESSIONS);
        if (const char* old = std::getenv("LSAN_OPTIONS"))
            lsan = std::string(old) + ":" + lsan;
        setenv("LSAN_OPTIONS", lsan.c_str(), 1); // NOLINT(concurrency-mt-unsafe)
    }

    brxtest::ChildProcess mProcess; // stopped when the server is destroyed
    std::string mDisplayName;
};
