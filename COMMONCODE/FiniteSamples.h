#pragma once

#include <cstdint>

// Copies inCount samples from inSource to outDest with every NaN or infinite
// sample made 0: the effects hear such a sample as silence, since one would
// otherwise spread through every later block of their filters and phase
// memories and into whatever follows them. The two buffers may be the same.
void CopyFinite(const float* inSource, float* outDest, int64_t inCount);
