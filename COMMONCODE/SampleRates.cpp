/*
 * Matches a host rate against the table by its whole number of hertz, and substitutes the entry at
 * kFallbackIndex when nothing matches.
 */
#include "SampleRates.h"

const int kValidSampleRates[kNumValidSampleRates] = {11025, 22050, 32000, 44100,  48000,
                                                     64000, 88200, 96000, 176400, 192000};

namespace
{
constexpr int kFallbackIndex = 3; // 44100 Hz
}

int ValidSampleRateIndex(float inRate)
{
    // Compared before truncating so that no float is cast out of int range.
    if (inRate >= 1.0f && inRate < 1.0e7f)
    {
        // Because of truncation, 44100.7 matches 44100, while 44099.9 becomes 44099 and is
        // rejected.
        const int hertz = static_cast<int>(inRate);
        for (int i = 0; i < kNumValidSampleRates; ++i)
            if (kValidSampleRates[i] == hertz)
                return i;
    }
    return -1;
}

float ValidSampleRate(float inRate)
{
    return ValidSampleRateIndex(inRate) >= 0
               ? inRate
               : static_cast<float>(kValidSampleRates[kFallbackIndex]);
}
