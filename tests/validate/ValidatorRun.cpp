#include "ValidatorRun.h"

#include <cstdio>
#include <sstream>
#include <sys/wait.h>

std::string pluginPath(const std::string& inName)
{
    return std::string(PLUGINS_DIR) + "/" + inName + "/" + inName + ".so";
}

ValidatorRun runValidator(const std::vector<std::string>& inArguments)
{
    std::string command = VALIDATE_PATH;
    for (const auto& argument : inArguments)
        command += " '" + argument + "'";
    command += " 2>/dev/null";
    ValidatorRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ValidatorRun::line(const std::string& inPlugin, const std::string& inCheck) const
{
    std::istringstream lines(output);
    std::string line;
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
    while (std::getline(lines, line))
        if (!line.empty())
            last = line;
    return last;
}
