/*
 * Parses command-line numbers strictly and prints errors in one common format.
 */
#include "ArgParse.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vsthost
{

bool parseInteger(const std::string& inText, long long& outValue)
{
    if (inText.empty())
        return false;
    // errno is cleared first because strtoll only sets it on overflow. Text beyond the range of
    // long long is then refused rather than clamped.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(inText.c_str(), &end, 10);
    // Trailing text is refused: "12x" stops at the x.
    if (errno != 0 || !end || *end != 0)
        return false;
    outValue = value;
    return true;
}

bool parseNumber(const std::string& inText, double& outValue)
{
    if (inText.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(inText.c_str(), &end);
    // strtod accepts "inf" and "nan", so non-finite results are refused here.
    if (errno != 0 || !end || *end != 0 || !std::isfinite(value))
        return false;
    outValue = value;
    return true;
}

void reportError(const char* inCommand, const std::string& inText)
{
    std::fprintf(stderr, "vsthost %s: error: %s\n", inCommand, inText.c_str());
}

} // namespace vsthost
