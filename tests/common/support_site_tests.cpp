/*
 * Covers three pieces of opening a support page. IsOpenableUrl accepts only plain http and https
 * addresses. OpenUrlWith hands an accepted address to a launcher as a single argument after
 * "xdg-open", and skips refused ones. LaunchDetached starts a real program and reaps its helper
 * process. RecordingLauncher replaces the real launcher and appends each argument list to the
 * global gLaunches, which a test must clear before use.
 */
#include "ScratchFolder.h"
#include "SupportSite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace
{
std::vector<std::vector<std::string>> gLaunches;

// Copies the null-terminated argument array into strings and reports success without starting
// anything.
bool RecordingLauncher(const char* const* inArguments)
{
    std::vector<std::string> arguments;
    for (const char* const* a = inArguments; *a != nullptr; ++a)
        arguments.emplace_back(*a);
    gLaunches.push_back(arguments);
    return true;
}
} // namespace

TEST(OpenUrl, AcceptsOnlyPlainWebAddresses)
{
    const struct
    {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://www.brellixsound.example/support", true},
        {"http://example.org/a?b=c&d=e#f", true},
        {"https://", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"HTTPS//example.org", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm", false},
        {"https://example.org/\t", false},
        {" https://example.org", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << (c.url ? c.url : "(null)");
    // An address about 4000 characters long is refused, even though every character in it is
    // acceptable.
    EXPECT_FALSE(IsOpenableUrl(("https://example.org/" + std::string(4000, 'a')).c_str()));
}

TEST(OpenUrl, PassesTheAddressAsOneArgumentOfTheOpener)
{
    gLaunches.clear();
    // Shell characters in the address must arrive unchanged, as one argument, in the recorded
    // call.
    OpenUrlWith("https://example.org/x;y$(z)`w`", &RecordingLauncher);
    // A refused address never reaches the launcher, which is why only two launches are recorded.
    OpenUrlWith("file:///bin/sh", &RecordingLauncher);
    OpenUrlWith(kSupportSiteUrl, &RecordingLauncher);

    ASSERT_EQ(gLaunches.size(), 2u);
    EXPECT_EQ(gLaunches[0],
              (std::vector<std::string>{"xdg-open", "https://example.org/x;y$(z)`w`"}));
    EXPECT_EQ(gLaunches[1], (std::vector<std::string>{"xdg-open", kSupportSiteUrl}));
}

TEST(LaunchDetached, StartsTheProgramAndLeavesNoChildBehind)
{
    const brxtest::ScratchFolder scratch;
    const std::string path = scratch.Path("launched");

    const char* const arguments[] = {"touch", path.c_str(), nullptr};
    ASSERT_TRUE(LaunchDetached(arguments));

    // The intermediate process is already reaped: we have no child left.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    // The program itself runs on its own; give it time to show its work.
    struct stat info;
    bool created = false;
    // Polls up to 1000 times at 10 ms, about ten seconds, because the detached program runs
    // independently of this process.
    for (int i = 0; i < 1000 && !created; ++i)
    {
        created = stat(path.c_str(), &info) == 0;
        if (!created)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(created);

    const char* const missing[] = {"brx-no-such-program-here", nullptr};
    // A program that cannot be found makes the launch report false.
    EXPECT_FALSE(LaunchDetached(missing));
}
