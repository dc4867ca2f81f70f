#include "FiniteSamples.h"

void CopyFinite(const float* inSource, float* outDest, int64_t inCount)
{
    for (int64_t i = 0; i < inCount; ++i)
    {
        const float x = inSource[i];
        // x - x is NaN exactly for NaN and the infinities; unlike a call to
        // isfinite, the comparison lets the loop run in vector registers.
        outDest[i] = (x - x == 0.0f) ? x : 0.0f;
    }
}
