#include "SupportSite.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

const char* const kSupportSiteUrl = "https://www.brellixsound.example/support";

namespace
{
constexpr size_t kMaxUrlLength = 2048;

bool StartsWith(const char* inText, const char* inPrefix)
{
    return std::strncmp(inText, inPrefix, std::strlen(inPrefix)) == 0;
}

// Finds inProgram on PATH before forking, so the child needs nothing but
// async-signal-safe calls.
std::string FindOnPath(const char* inProgram)
{
    if (std::strchr(inProgram, '/') != nullptr)
        return access(inProgram, X_OK) == 0 ? std::string(inProgram) : std::string();
    const char* path = std::getenv("PATH");
    std::string directories =
        (path != nullptr && *path != '\0') ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= directories.size())
    {
        size_t end = directories.find(':', start);
        if (end == std::string::npos)
            end = directories.size();
        std::string candidate = directories.substr(start, end - start);
        // Only absolute directories: a relative entry would make the program
        // depend on the host's working directory.
        if (!candidate.empty() && candidate[0] == '/')
        {
            candidate += '/';
            candidate += inProgram;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

} // namespace

// A short-lived child forks the program and exits at once, so the program is
// adopted (and reaped) by the system and no zombie is left in the host.
bool LaunchDetached(const char* const* inArguments)
{
    if (inArguments == nullptr || inArguments[0] == nullptr)
        return false;
    const std::string program = FindOnPath(inArguments[0]);
    if (program.empty())
        return false;

    // Everything the children need is prepared here: between fork and exec
    // a child of a multi-threaded host may only make async-signal-safe calls.
    long maxFd = sysconf(_SC_OPEN_MAX);
    if (maxFd < 0 || maxFd > 65536)
        maxFd = 65536;
    char* const* environment = environ;

    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        const pid_t grandchild = fork();
        if (grandchild == 0)
        {
            // The browser must not inherit the host's blocked signals or its
            // open files (audio devices, sockets).
            signal(SIGPIPE, SIG_DFL);
            signal(SIGCHLD, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            pthread_sigmask(SIG_SETMASK, &none, nullptr);
            for (long fd = 3; fd < maxFd; ++fd)
                close(static_cast<int>(fd));
            execve(program.c_str(), const_cast<char* const*>(inArguments), environment);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsOpenableUrl(const char* inUrl)
{
    if (inUrl == nullptr)
        return false;
    const size_t length = std::strlen(inUrl);
    if (length > kMaxUrlLength)
        return false;
    size_t prefixLength = 0;
    if (StartsWith(inUrl, "https://"))
        prefixLength = 8;
    else if (StartsWith(inUrl, "http://"))
        prefixLength = 7;
    else
        return false;
    if (length == prefixLength)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(inUrl[i]);
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

void OpenUrlWith(const char* inUrl, UrlLauncher inLauncher)
{
    if (!IsOpenableUrl(inUrl) || inLauncher == nullptr)
        return;
    // The address is one argument of its own: nothing in it can become a
    // command or an option of the opener.
    const char* const arguments[] = {"xdg-open", inUrl, nullptr};
    // No browser is no error worth showing: the page simply does not open.
    inLauncher(arguments);
}

void OpenUrl(const char* inUrl)
{
    OpenUrlWith(inUrl, &LaunchDetached);
}

void OpenSupportSite()
{
    OpenUrl(kSupportSiteUrl);
}
