// The one table of supported sample rates and the rule that picks the rate in
// force, which both effects use for everything that depends on the rate.
#include "SampleRates.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SampleRates, SupportedRatesAreKeptOthersAreTakenAs44100)
{
    const struct
    {
        float mRate;
        float mUsed;
        int mIndex;
    } cases[] = {{11025, 11025, 0},
                 {22050, 22050, 1},
                 {32000, 32000, 2},
                 {44100, 44100, 3},
                 {48000, 48000, 4},
                 {64000, 64000, 5},
                 {88200, 88200, 6},
                 {96000, 96000, 7},
                 {176400, 176400, 8},
                 {192000, 192000, 9},
                 // The whole number of hertz decides; the fraction is kept.
                 {48000.5f, 48000.5f, 4},
                 {98200, 44100, -1},
                 {8000, 44100, -1},
                 {0, 44100, -1},
                 {-48000, 44100, -1},
                 {1e30f, 44100, -1},
                 {NAN, 44100, -1},
                 {INFINITY, 44100, -1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ValidSampleRate(c.mRate), c.mUsed) << c.mRate;
        EXPECT_EQ(ValidSampleRateIndex(c.mRate), c.mIndex) << c.mRate;
    }
}
