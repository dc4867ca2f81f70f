// Strict parsing of command-line numbers: the whole text must be the number.
#pragma once

#include <string>

namespace vsthost
{

bool parseInteger(const std::string& inText, long long& outValue);
bool parseNumber(const std::string& inText, double& outValue);

// Prints "vsthost COMMAND: error: TEXT" on stderr.
void reportError(const char* inCommand, const std::string& inText);

} // namespace vsthost
