/*
 * Converts frequencies to semitones above 65.406395 Hz and fills in each transform bin's pitch.
 */
#include "PitchTable.h"

#include "SampleRates.h"

#include <cmath>

float FreqToPitch(float inHz)
{
    // Bin 0 lies at 0 Hz; the 1 Hz floor keeps the logarithm finite.
    const float hz = inHz > 1.0f ? inHz : 1.0f;
    const float octaves = static_cast<float>(std::log(static_cast<double>(hz) / 65.406395));
    return octaves * 12.0f / std::log(2.0f);
}

void FillPitchTable(float inRate, float* outBinPitch)
{
    const float rate = ValidSampleRate(inRate);
    for (int i = 0; i < kNumBins; ++i)
        outBinPitch[i] = FreqToPitch(static_cast<float>(i) * rate * (1.0f / kTransformSize));
}
