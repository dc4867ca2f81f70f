/*
 * Tests CustomFirSource, which turns per-bin gains into the spectrum of a windowed FIR filter. It
 * compares the result with a direct double-precision model, checks empty, zero and resized cases
 * and the size assertions, and runs the filter through FftOverlapAdd to confirm its gain and
 * delay. The fixture sizes one source to 512 taps with every gain at 1.
 */
#include "CustomFirSource.h"
#include "FftOverlapAdd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr int64_t kTaps = 512;

float Magnitude(const fftwf_complex& inBin)
{
    return std::hypot(inBin[0], inBin[1]);
}

// Flattens the bins into re, im pairs so that two builds can be compared exactly; 512 taps give
// 513 bins, that is 1026 floats.
std::vector<float> SpectrumCopy(CustomFirSource& inSource)
{
    const fftwf_complex* bins = inSource.GetFrequencyDomain();
    const size_t count = static_cast<size_t>(inSource.GetFrequencyDomainSize());
    return std::vector<float>(&bins[0][0], &bins[0][0] + 2 * count);
}

class CustomFirSourceTest : public ::testing::Test
{
protected:
    CustomFirSourceTest() : mGains(kTaps, 1.0f) { mSource.SetFilterSize(kTaps); }

    CustomFirSource mSource;
    std::vector<float> mGains;
};
} // namespace

TEST(CustomFirSourceEmpty, HasOneBinAndNoSpectrum)
{
    CustomFirSource source;
    // Before any size is set the source reports one bin but no spectrum, and sizing to zero still
    // gives none.
    EXPECT_EQ(source.GetFrequencyDomainSize(), 1);
    EXPECT_EQ(source.GetFrequencyDomain(), nullptr);
    source.SetFilterSize(0);
    EXPECT_EQ(source.GetFrequencyDomain(), nullptr);
}

TEST(CustomFirSourceModel, MatchesADirectComputationOfTheWindowedFilter)
{
    // A small filter worked out in double precision with plain sums: the
    // zero-phase response of the gains, centred on tap n/2, under the
    // symmetric Hamming window over n points with the 1/(2n) of the
    // unnormalised inverse transform, zero-padded to 2n and transformed.
    constexpr int n = 16;
    constexpr int size = 2 * n;
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> distribution(0.0f, 1.0f);
    std::vector<float> gains(n);
    for (float& gain : gains)
        gain = distribution(generator);

    std::vector<double> taps(n);
    for (int i = 0; i < n; ++i)
    {
        // t is the tap's offset from the centre, wrapped into 0..size-1: for n = 16, tap 0 gives t
        // = 24 and tap 8 gives t = 0, so the cosine sum peaks at tap n/2.
        const int t = ((i - n / 2) % size + size) % size;
        double impulse = gains[0];
        // Real, symmetric gains reduce the inverse transform to gain 0 plus twice each other bin's
        // cosine; bin n is left out of the sum.
        for (int k = 1; k < n; ++k)
            impulse += 2.0 * gains[k] * std::cos(2.0 * M_PI * k * t / size);
        const double window = 0.54 - 0.46 * std::cos(2.0 * M_PI * i / (n - 1));
        taps[i] = impulse * window / size;
    }

    CustomFirSource source;
    source.SetFilterSize(n);
    source.SetDesiredFrequencyResponse(gains.data(), n);
    ASSERT_EQ(source.GetFrequencyDomainSize(), n + 1);
    const fftwf_complex* bins = source.GetFrequencyDomain();
    // Bins 0..n of the 2n-point transform: the zero padding adds nothing, so each sum runs over
    // the n taps only.
    for (int k = 0; k <= n; ++k)
    {
        double re = 0.0, im = 0.0;
        for (int i = 0; i < n; ++i)
        {
            re += taps[i] * std::cos(2.0 * M_PI * k * i / size);
            im -= taps[i] * std::sin(2.0 * M_PI * k * i / size);
        }
        EXPECT_NEAR(bins[k][0], re, 1e-5) << "bin " << k;
        EXPECT_NEAR(bins[k][1], im, 1e-5) << "bin " << k;
    }
}

TEST_F(CustomFirSourceTest, WindowSmoothsTheEdgesOfTheResponse)
{
    // Bin 0 blocked, everything else open; the Nyquist bin is always blocked.
    mGains[0] = 0.0f;
    mSource.SetDesiredFrequencyResponse(mGains.data(), kTaps);
    ASSERT_EQ(mSource.GetFrequencyDomainSize(), kTaps + 1);
    const fftwf_complex* bins = mSource.GetFrequencyDomain();

    // With bin 0 blocked, the window spreads the step over a few bins. Bins kTaps - k should
    // mirror bins 0 to 2, because the blocked Nyquist bin makes the same edge from the other side.
    const float edge[] = {0.73f, 0.78f, 0.88f, 0.97f};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(Magnitude(bins[k]), edge[k], 0.01f) << "bin " << k;
        if (k < 3)
        {
            EXPECT_NEAR(Magnitude(bins[kTaps - k]), edge[k], 0.01f) << "bin " << kTaps - k;
        }
    }
    for (int64_t k = 5; k < kTaps - 5; ++k)
        ASSERT_NEAR(Magnitude(bins[k]), 1.0f, 0.01f) << "bin " << k;
}

TEST_F(CustomFirSourceTest, AllZeroGainsGiveASilentFilter)
{
    // Building with all ones first shows that zero gains overwrite an earlier spectrum; every
    // value must be exactly zero.
    mSource.SetDesiredFrequencyResponse(mGains.data(), kTaps);
    std::fill(mGains.begin(), mGains.end(), 0.0f);
    mSource.SetDesiredFrequencyResponse(mGains.data(), kTaps);
    for (float value : SpectrumCopy(mSource))
        ASSERT_EQ(value, 0.0f);
}

TEST_F(CustomFirSourceTest, RebuildingLeavesNoTraceOfEarlierGains)
{
    std::vector<float> ramp(kTaps);
    for (int64_t k = 0; k < kTaps; ++k)
        ramp[k] = static_cast<float>(k) / kTaps;

    CustomFirSource fresh;
    fresh.SetFilterSize(kTaps);
    fresh.SetDesiredFrequencyResponse(ramp.data(), kTaps);
    const std::vector<float> expected = SpectrumCopy(fresh);

    // The ramp must give bit-identical bins after an earlier build and after being built twice, so
    // nothing from an earlier build may leak into the result.
    mSource.SetDesiredFrequencyResponse(mGains.data(), kTaps);
    mSource.SetDesiredFrequencyResponse(ramp.data(), kTaps);
    EXPECT_EQ(SpectrumCopy(mSource), expected);
    mSource.SetDesiredFrequencyResponse(ramp.data(), kTaps);
    EXPECT_EQ(SpectrumCopy(mSource), expected);
}

TEST_F(CustomFirSourceTest, ResizingKeepsOrReplacesTheSpectrum)
{
    mSource.SetDesiredFrequencyResponse(mGains.data(), kTaps);
    const std::vector<float> built = SpectrumCopy(mSource);
    // Setting the current size again keeps the built spectrum; 64 taps then give 65 bins.
    mSource.SetFilterSize(kTaps);
    EXPECT_EQ(SpectrumCopy(mSource), built);

    // A new size has its own bin count and stays silent until built.
    mSource.SetFilterSize(64);
    EXPECT_EQ(mSource.GetFrequencyDomainSize(), 65);
    for (float value : SpectrumCopy(mSource))
        ASSERT_EQ(value, 0.0f);
}

TEST_F(CustomFirSourceTest, FiltersWithUnityGainAndHalfTheTapsOfDelay)
{
    mSource.SetDesiredFrequencyResponse(mGains.data(), kTaps);
    FftOverlapAdd processor;
    processor.SetBlockSize(kTaps);
    processor.SetFirFilter(&mSource);

    // The impulse response peaks at tap n/2 and has no taps beyond n.
    std::vector<float> impulse(4 * kTaps, 0.0f);
    impulse[0] = 1.0f;
    std::vector<float> response(impulse.size());
    processor.Process(impulse.data(), response.data(), static_cast<int64_t>(impulse.size()));
    // The processor adds one block (512) and the filter's centre adds 256 more, so the peak sits
    // at sample 768; nothing may appear before 512 or from 1024 on.
    const int64_t delay = kTaps + kTaps / 2;
    for (size_t i = 0; i < response.size(); ++i)
    {
        if (static_cast<int64_t>(i) != delay)
        {
            ASSERT_LT(std::fabs(response[i]), std::fabs(response[delay])) << i;
        }
        if (static_cast<int64_t>(i) < kTaps || static_cast<int64_t>(i) >= 2 * kTaps)
        {
            ASSERT_NEAR(response[i], 0.0f, 1e-6f) << i;
        }
    }
    EXPECT_NEAR(response[delay], 1.0f, 0.01f);

    // A tone well inside the band passes at unity gain, 768 samples late.
    processor.Reset();
    std::vector<float> tone(16 * kTaps);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(
            std::sin(2.0 * M_PI * 100.0 * static_cast<double>(i) / (2.0 * kTaps)));
    std::vector<float> output(tone.size());
    processor.Process(tone.data(), output.data(), static_cast<int64_t>(tone.size()));
    // The first 2048 samples are skipped, so the comparison starts after the start-up.
    for (size_t i = 4 * kTaps; i < tone.size(); ++i)
        ASSERT_NEAR(output[i], tone[i - delay], 2e-3f) << i;
}

TEST(CustomFirSourceDeathTest, StopsOnAWrongResponseSize)
{
    // The threadsafe style runs the test binary again for each death check instead of forking the
    // running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<float> gains(8, 1.0f);
    CustomFirSource source;
    // The asserted expression must appear in the crash message: a count of zero fails first, and
    // any count other than the set size fails, even on a source that was never sized.
    EXPECT_DEATH(source.SetDesiredFrequencyResponse(gains.data(), 0),
                 "inFrequencyResponseSize > 0");
    EXPECT_DEATH(source.SetDesiredFrequencyResponse(gains.data(), 8),
                 "inFrequencyResponseSize == mFilterSize");
    source.SetFilterSize(16);
    EXPECT_DEATH(source.SetDesiredFrequencyResponse(gains.data(), 8),
                 "inFrequencyResponseSize == mFilterSize");
}
