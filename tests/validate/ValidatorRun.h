// Runs the validator program on plug-ins and keeps what it printed.
#pragma once

#include <string>
#include <vector>

struct ValidatorRun
{
    int exitCode = -1;
    std::string output;
    // The line reporting inCheck for inPlugin (a file name), or empty.
    std::string line(const std::string& inPlugin, const std::string& inCheck) const;
    std::string summary() const;
};

ValidatorRun runValidator(const std::vector<std::string>& inArguments);
std::string pluginPath(const std::string& inName);
