// The tests' one way to start another program: the arguments as given (no
// shell), standard input from /dev/null, standard output and error either
// collected apart or thrown away. A child never outlives the test: it is
// sent SIGTERM when the thread that started it ends, also when the test
// program dies, so that a crashed test leaves no display server (and its
// lock file and socket) or tool running behind.
#pragma once

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace brxtest
{

class ChildProcess
{
public:
    enum class Output
    {
        kCollect, // read back with Finish
        kDiscard, // to /dev/null
    };

    ChildProcess() = default;
    // Stops the child if it still runs.
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts inArgs (inArgs[0] the program's path). inKeepFd, when not -1,
    // is a descriptor of ours the child inherits under the same number;
    // every other descriptor we open here is closed in the child. Answers
    // false when the program could not be started.
    bool Start(const std::vector<std::string>& inArgs, Output inOutput, int inKeepFd = -1)
    {
        int out[2] = {-1, -1}, err[2] = {-1, -1}, exec[2] = {-1, -1};
        const bool collect = inOutput == Output::kCollect;
        if ((collect && (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)) ||
            pipe2(exec, O_CLOEXEC) != 0)
        {
            CloseAll({out[0], out[1], err[0], err[1], exec[0], exec[1]});
            return false;
        }
        // Everything the child needs is made before fork: after it, only
        // calls that are safe in a copy of a threaded program.
        std::vector<char*> argv;
        argv.reserve(inArgs.size() + 1);
        for (const std::string& arg : inArgs)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const pid_t parent = getpid();

        mPid = fork();
        if (mPid == 0)
            RunChild(argv.data(), parent, collect ? out[1] : -1, collect ? err[1] : -1, exec[1],
                     inKeepFd);
        CloseAll({out[1], err[1], exec[1]});
        if (mPid < 0)
        {
            CloseAll({out[0], err[0], exec[0]});
            mPid = 0;
            return false;
        }
        // The exec pipe closes on a successful exec; an errno arrives when
        // it failed.
        int error = 0;
        ssize_t n;
        while ((n = read(exec[0], &error, sizeof(error))) < 0 && errno == EINTR)
        {
        }
        close(exec[0]);
        if (n > 0)
        {
            CloseAll({out[0], err[0]});
            Reap();
            return false;
        }
        mOut = out[0];
        mErr = err[0];
        return true;
    }

    // Reads what the child writes until it exits and answers its exit
    // status, or -1 when it was not started or did not exit by itself.
    int Finish(std::string& outOut, std::string& outErr)
    {
        pollfd fds[2] = {{mOut, POLLIN, 0}, {mErr, POLLIN, 0}};
        std::string* sinks[2] = {&outOut, &outErr};
        while (fds[0].fd >= 0 || fds[1].fd >= 0)
        {
            if (poll(fds, 2, -1) < 0)
            {
                if (errno == EINTR)
                    continue;
                break;
            }
            for (int i = 0; i < 2; ++i)
            {
                if (fds[i].fd < 0 || fds[i].revents == 0)
                    continue;
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof(buffer));
                if (n > 0)
                    sinks[i]->append(buffer, static_cast<size_t>(n));
                else if (n == 0 || errno != EINTR)
                {
                    close(fds[i].fd);
                    fds[i].fd = -1; // poll passes over negative descriptors
                }
            }
        }
        mOut = mErr = -1;
        return Reap();
    }

    // Sends SIGTERM and waits for the child to end.
    void Stop()
    {
        if (mPid > 0)
            kill(mPid, SIGTERM);
        CloseAll({mOut, mErr});
        mOut = mErr = -1;
        Reap();
    }

private:
    [[noreturn]] static void RunChild(char** inArgv, pid_t inParent, int inOut, int inErr,
                                      int inExec, int inKeepFd)
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != inParent) // the parent was gone before the line above
            _exit(127);
        const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (null < 0 || dup2(null, 0) < 0 || dup2(inOut >= 0 ? inOut : null, 1) < 0 ||
            dup2(inErr >= 0 ? inErr : null, 2) < 0)
            Fail(inExec);
        if (inKeepFd >= 0 && fcntl(inKeepFd, F_SETFD, 0) != 0)
            Fail(inExec);
        execve(inArgv[0], inArgv, environ);
        Fail(inExec);
    }

    [[noreturn]] static void Fail(int inExec)
    {
        const int error = errno;
        ssize_t ignored = write(inExec, &error, sizeof(error));
        (void)ignored;
        _exit(127);
    }

    static void CloseAll(std::initializer_list<int> inFds)
    {
        for (int fd : inFds)
            if (fd >= 0)
                close(fd);
    }

    int Reap()
    {
        if (mPid <= 0)
            return -1;
        int status = 0;
        pid_t reaped;
        while ((reaped = waitpid(mPid, &status, 0)) < 0 && errno == EINTR)
        {
        }
        mPid = 0;
        return reaped > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t mPid = 0;
    int mOut = -1;
    int mErr = -1;
};

} // namespace brxtest
