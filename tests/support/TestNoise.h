// The test suites' one source of noise.
#pragma once

#include <cstddef>
#include <vector>

namespace brxtest
{

// White noise, uniform in -inAmplitude..inAmplitude, from a small linear
// congruential generator: the same seed gives the same samples on every
// machine and standard library, so a failure can always be replayed.
inline std::vector<float> Noise(size_t inLength, unsigned inSeed, float inAmplitude = 0.5f)
{
    std::vector<float> out(inLength);
    unsigned state = inSeed * 2654435761u + 1u;
    for (float& x : out)
    {
        state = state * 1664525u + 1013904223u;
        const float unit = static_cast<float>(state >> 8) / 16777216.0f; // 0 .. 1
        x = (2.0f * unit - 1.0f) * inAmplitude;
    }
    return out;
}

} // namespace brxtest
