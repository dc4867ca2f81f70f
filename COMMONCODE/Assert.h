#pragma once

// Contract checks for programming errors. They stay on in every build type:
// they are cheap, and a broken contract inside DSP code is better stopped at
// once than heard as noise. Nothing a host or a user sends may reach one.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void AssertFailed(const char* inExpression, const char* inFunction,
                                      const char* inFile, int inLine)
{
    std::fprintf(stderr, "Assertion failed: (%s), function %s, file %s, line %d.\n", inExpression,
                 inFunction, inFile, inLine);
    std::fflush(stderr);
    std::abort();
}

#define BRX_ASSERT(expr)                                                                           \
    ((expr) ? static_cast<void>(0) : ::AssertFailed(#expr, __func__, __FILE__, __LINE__))
