// The sound: delays, clipping, silence, block independence, bad input and the
// groove mix itself.
#include "FftwMemory.h"
#include "FftwPlanner.h"
#include "TestHost.h"
#include "TestNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using torvineltest::MakeEffect;
using torvineltest::Render;
using torvineltest::Silence;
using torvineltest::Stereo;

namespace
{

constexpr float kUnityDry = 0.8333333f; // 1.2 times this is exactly 1
constexpr int kDelay = 1024;

// Loud noise, a different stream in each channel.
Stereo Noise(size_t inFrames, unsigned inSeed = 1)
{
    return Stereo{brxtest::Noise(inFrames, 2 * inSeed, 0.8f),
                  brxtest::Noise(inFrames, 2 * inSeed + 1, 0.8f)};
}

Stereo Sine(size_t inFrames, double inHz, double inRate = 44100.0)
{
    Stereo s = Silence(inFrames);
    for (size_t i = 0; i < inFrames; ++i)
        s.mLeft[i] = s.mRight[i] =
            static_cast<float>(0.5 * std::sin(2.0 * M_PI * inHz * i / inRate));
    return s;
}

// Power per bin of inLength samples from inStart under a Hann window, zero
// padded to inSize points.
std::vector<double> PowerSpectrum(const std::vector<float>& inSignal, size_t inStart, int inLength,
                                  int inSize)
{
    FftwRealBuffer in = AllocateFftwReal(inSize);
    FftwComplexBuffer spectrum = AllocateFftwComplex(inSize / 2 + 1);
    const fftwf_complex* out = spectrum.get();
    FftwPlan plan = PlanR2C(inSize, in.get(), spectrum.get());
    for (int i = 0; i < inSize; ++i)
    {
        const double w = i < inLength ? 0.5 - 0.5 * std::cos(2.0 * M_PI * i / inLength) : 0.0;
        in[i] = i < inLength ? static_cast<float>(w * inSignal[inStart + i]) : 0.0f;
    }
    fftwf_execute(plan.get());
    std::vector<double> power(inSize / 2 + 1);
    for (size_t k = 0; k < power.size(); ++k)
        power[k] = double(out[k][0]) * out[k][0] + double(out[k][1]) * out[k][1];
    return power;
}

double BandPower(const std::vector<double>& inPower, double inLowHz, double inHighHz,
                 double inBinHz)
{
    double sum = 0.0;
    for (size_t k = static_cast<size_t>(inLowHz / inBinHz);
         k <= inHighHz / inBinHz && k < inPower.size(); ++k)
        sum += inPower[k];
    return sum;
}

double PeakHz(const std::vector<double>& inPower, double inLowHz, double inHighHz, double inBinHz)
{
    size_t best = static_cast<size_t>(inLowHz / inBinHz);
    for (size_t k = best; k <= inHighHz / inBinHz; ++k)
        if (inPower[k] > inPower[best])
            best = k;
    return best * inBinHz;
}

// Dry path only, at unit dry gain: what goes in comes out halved, one frame
// later, at every render level.
class DryPath : public ::testing::TestWithParam<std::pair<float, int>>
{
protected:
    void SetUp() override
    {
        mEffect = MakeEffect();
        mEffect->setParameter(kWetOutLvl, 0.0f);
        mEffect->setParameter(kDryOutLvl, kUnityDry);
        mEffect->setParameter(kRenderLevel, GetParam().first);
        ASSERT_EQ(mEffect->GetOverlapFactor(), GetParam().second);
    }
    std::unique_ptr<BaseDLL> mEffect;
};

TEST_P(DryPath, ImpulseLeavesHalvedOneFrameLater)
{
    Stereo in = Silence(3000);
    in.mLeft[100] = 1.0f;
    in.mRight[333] = 1.0f;
    const Stereo out = Render(*mEffect, in, 512);
    for (size_t i = 0; i < in.mLeft.size(); ++i)
    {
        ASSERT_EQ(out.mLeft[i], i == 100 + kDelay ? 0.5f : 0.0f) << "left " << i;
        ASSERT_EQ(out.mRight[i], i == 333 + kDelay ? 0.5f : 0.0f) << "right " << i;
    }
}

TEST_P(DryPath, LoudSamplesAreClipped)
{
    Stereo in = Silence(2000);
    in.mLeft[10] = 3.0f;
    in.mLeft[11] = -3.0f;
    in.mLeft[12] = 1.5f;
    const Stereo out = Render(*mEffect, in, 256);
    EXPECT_EQ(out.mLeft[10 + kDelay], 1.0f);
    EXPECT_EQ(out.mLeft[11 + kDelay], -1.0f);
    EXPECT_EQ(out.mLeft[12 + kDelay], 0.75f);
}

INSTANTIATE_TEST_SUITE_P(EveryRenderLevel, DryPath,
                         ::testing::Values(std::make_pair(0.1f, 2), std::make_pair(0.35f, 4),
                                           std::make_pair(0.6f, 8), std::make_pair(0.85f, 16)));

TEST(Engine, SilenceGivesExactlyZeroAtEverySetting)
{
    const std::vector<std::vector<std::pair<int, float>>> settings = {
        {},
        {{kDryOutLvl, 1.0f}, {kWetOutLvl, 1.0f}},
        {{kRenderLevel, 1.0f}, {kNumGrooves, 1.0f}, {kRange, 1.0f}, {kSpeed, 1.0f}},
        {{kRenderLevel, 0.0f}, {kNumGrooves, 0.0f}, {kPitchBias, 0.0f}, {kVolumeBias, 1.0f}},
        {{kSpeed, 0.0f}, {kLoudestPitch, 0.0f}, {kRange, 0.0f}},
    };
    for (size_t s = 0; s < settings.size(); ++s)
    {
        auto effect = MakeEffect();
        for (const auto& [index, value] : settings[s])
            effect->setParameter(index, value);
        const Stereo out = Render(*effect, Silence(6000), 512);
        for (size_t i = 0; i < out.mLeft.size(); ++i)
        {
            ASSERT_EQ(out.mLeft[i], 0.0f) << "setting " << s << " sample " << i;
            ASSERT_EQ(out.mRight[i], 0.0f) << "setting " << s << " sample " << i;
        }
    }
}

TEST(Engine, FirstHopAfterAResetIsSilent)
{
    for (float level : {0.1f, 0.35f, 0.6f, 0.85f})
    {
        auto effect = MakeEffect();
        effect->setParameter(kDryOutLvl, 1.0f);
        effect->setParameter(kRenderLevel, level);
        const int hop = 1024 / effect->GetOverlapFactor();
        for (int pass = 0; pass < 2; ++pass)
        {
            const Stereo out = Render(*effect, Noise(3000, 7 + pass), 100);
            for (int i = 0; i < hop; ++i)
            {
                ASSERT_EQ(out.mLeft[i], 0.0f) << "level " << level << " pass " << pass;
                ASSERT_EQ(out.mRight[i], 0.0f) << "level " << level << " pass " << pass;
            }
            effect->suspend();
        }
    }
}

TEST(Engine, BlockLengthsDoNotChangeTheOutput)
{
    for (float level : {0.35f, 0.85f})
    {
        const Stereo in = Noise(12000);
        Stereo reference;
        for (size_t block : {512u, 1u, 7u, 10000u})
        {
            auto effect = MakeEffect();
            effect->setParameter(kDryOutLvl, kUnityDry);
            effect->setParameter(kRenderLevel, level);
            // Blocks longer than this go through the input copies in pieces.
            effect->setBlockSize(512);
            const Stereo out = Render(*effect, in, block);
            if (block == 512)
            {
                reference = out;
                continue;
            }
            for (size_t i = 0; i < in.mLeft.size(); ++i)
            {
                ASSERT_EQ(out.mLeft[i], reference.mLeft[i]) << "block " << block << " sample " << i;
                ASSERT_EQ(out.mRight[i], reference.mRight[i])
                    << "block " << block << " sample " << i;
            }
        }
    }
}

TEST(Engine, InputsMayShareTheOutputBuffers)
{
    const Stereo in = Noise(5000);
    auto separate = MakeEffect();
    const Stereo expected = Render(*separate, in, 512);
    auto shared = MakeEffect();
    Stereo io = in;
    for (size_t start = 0; start < io.mLeft.size(); start += 512)
    {
        const size_t count = std::min<size_t>(512, io.mLeft.size() - start);
        float* buffers[2] = {io.mLeft.data() + start, io.mRight.data() + start};
        shared->processReplacing(buffers, buffers, static_cast<VstInt32>(count));
    }
    EXPECT_EQ(io.mLeft, expected.mLeft);
    EXPECT_EQ(io.mRight, expected.mRight);
}

TEST(Engine, NonFiniteInputIsHeardAsSilence)
{
    Stereo clean = Noise(8000);
    Stereo dirty = clean;
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (int i = 0; i < 3; ++i)
    {
        for (size_t at : {500u + i, 3000u + i})
        {
            dirty.mLeft[at] = bad[i];
            dirty.mRight[at + 7] = bad[i];
            clean.mLeft[at] = 0.0f;
            clean.mRight[at + 7] = 0.0f;
        }
    }
    auto a = MakeEffect();
    auto b = MakeEffect();
    a->setParameter(kDryOutLvl, 0.5f);
    b->setParameter(kDryOutLvl, 0.5f);
    const Stereo fromClean = Render(*a, clean, 512);
    const Stereo fromDirty = Render(*b, dirty, 512);
    EXPECT_EQ(fromDirty.mLeft, fromClean.mLeft);
    EXPECT_EQ(fromDirty.mRight, fromClean.mRight);
    double energy = 0.0;
    for (float x : fromDirty.mLeft)
        energy += double(x) * x;
    EXPECT_GT(energy, 1.0); // the effect still sounds after the bad samples
}

// A burst of finite but absurdly large samples must not overflow the
// transforms: NaN in the phase memories would silence the wet path for good.
TEST(Engine, HugeFiniteBurstsLeaveNoTrace)
{
    const struct
    {
        float mLevel;
        float mRenderLevel;
        float mGrooves;
    } cases[] = {
        {1.0e30f, 0.35f, 0.25f},
        {1.0e36f, 0.35f, 0.25f},
        {1.0e37f, 0.35f, 0.25f},
        {-std::numeric_limits<float>::max(), 0.85f, 1.0f},
        {std::numeric_limits<float>::max(), 0.1f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mLevel);
        Stereo in = Noise(44100, 5);
        for (size_t i = 4000; i < 4064; ++i)
        {
            in.mLeft[i] = c.mLevel;
            in.mRight[i] = i % 2 ? c.mLevel : -c.mLevel;
        }
        auto effect = MakeEffect();
        effect->setParameter(kRenderLevel, c.mRenderLevel);
        effect->setParameter(kNumGrooves, c.mGrooves);
        effect->resume();
        const Stereo out = Render(*effect, in, 512);
        double lateEnergy = 0.0;
        for (size_t i = 0; i < out.mLeft.size(); ++i)
        {
            ASSERT_TRUE(std::isfinite(out.mLeft[i])) << "sample " << i;
            ASSERT_TRUE(std::isfinite(out.mRight[i])) << "sample " << i;
            if (i > 20000)
                lateEnergy += double(out.mLeft[i]) * out.mLeft[i];
        }
        EXPECT_GT(lateEnergy, 1.0); // the wet path still sounds
    }
}

TEST(Engine, ASineComesOutAsTheGrooveMix)
{
    constexpr double kRate = 44100.0, kHz = 1000.0;
    constexpr int kLength = 4096, kSize = 16384;
    auto effect = MakeEffect(); // defaults: four grooves over 24 semitones, wet only
    const Stereo out = Render(*effect, Sine(30000, kHz), 512);
    const auto power = PowerSpectrum(out.mLeft, out.mLeft.size() - kLength, kLength, kSize);
    const double binHz = kRate / kSize;
    const double total = BandPower(power, 20.0, 20000.0, binHz);
    // The input's own pitch is not all there is...
    EXPECT_LT(BandPower(power, 0.97 * kHz, 1.03 * kHz, binHz), 0.8 * total);
    // ...every audible groove carries its share at its own ratio.
    int audible = 0;
    for (int g = 0; g < effect->GetNumGrooves(); ++g)
    {
        if (effect->GetGrooveGain(g) < 0.3f)
            continue;
        ++audible;
        const double hz = kHz * effect->GetGrooveRatio(g);
        EXPECT_GT(BandPower(power, 0.97 * hz, 1.03 * hz, binHz), 0.05 * total) << "groove " << g;
    }
    EXPECT_GE(audible, 3);
    // And little lands between the grooves.
    double grooves = 0.0;
    for (int g = 0; g < effect->GetNumGrooves(); ++g)
    {
        const double hz = kHz * effect->GetGrooveRatio(g);
        grooves += BandPower(power, 0.97 * hz, 1.03 * hz, binHz);
    }
    EXPECT_GT(grooves, 0.8 * total);
}

// With "Range" 0 and "Speed" 0.5 every groove reads the input at its own pitch
// and stands still, and the loudest of them (the one in the middle of the
// range) has gain 1, so a steady sine comes back at a level fixed by the wet
// law alone. Worked out for a sine at a bin centre: the first frame's phases
// carry on, so each inverse transform gives the windowed frame back 2048
// times (twice the magnitudes, 1024 points); under the second window the
// squared Hann windows of ov overlapping frames average 3/8 ov; the wet law
// scales by 2.4 w / (512 ov sqrt(N)). In all 3.6 w / sqrt(N), at every render
// level. The frame also keeps its phases, so the wet sine leaves in step with
// the dry path, one frame late. A sine between bin centres shows that each
// bin's true frequency is found: resynthesised at its bin centre it would no
// longer be the sine.
TEST(Engine, WetLevelAndTimingFollowTheWetLawAndTheDryPath)
{
    constexpr double kAmplitude = 0.2;
    const struct
    {
        float mNumGrooves;
        float mWet;
    } mixes[] = {{0.0f, 0.8333333f}, {0.25f, 0.41666666f}, {1.0f, 0.8333333f}};
    for (float level : {0.1f, 0.35f, 0.6f, 0.85f})
    {
        for (const auto& mix : mixes)
        {
            for (double bins : {24.0, 23.37})
            {
                auto effect = MakeEffect();
                effect->setParameter(kRenderLevel, level);
                effect->setParameter(kNumGrooves, mix.mNumGrooves);
                effect->setParameter(kRange, 0.0f);
                effect->setParameter(kSpeed, 0.5f);
                effect->setParameter(kWetOutLvl, mix.mWet);
                const double omega = 2.0 * M_PI * bins / 1024.0;
                Stereo in = Silence(10240);
                for (size_t i = 0; i < in.mLeft.size(); ++i)
                    in.mLeft[i] = in.mRight[i] =
                        static_cast<float>(kAmplitude * std::sin(omega * i));
                const Stereo out = Render(*effect, in, 512);
                // The settled output against the input one frame late: in
                // phase with it, and nothing a quarter period off.
                double inPhase = 0.0, quadrature = 0.0;
                constexpr size_t kFrom = 4096, kLength = 6 * 1024;
                for (size_t i = kFrom; i < kFrom + kLength; ++i)
                {
                    inPhase += out.mLeft[i] * std::sin(omega * (i - kDelay));
                    quadrature += out.mLeft[i] * std::cos(omega * (i - kDelay));
                }
                inPhase *= 2.0 / kLength;
                quadrature *= 2.0 / kLength;
                const double expected = 3.0 * 1.2 * mix.mWet * kAmplitude /
                                        std::sqrt(static_cast<double>(effect->GetNumGrooves()));
                EXPECT_NEAR(inPhase, expected, 0.005 * expected)
                    << "overlap " << effect->GetOverlapFactor() << ", " << effect->GetNumGrooves()
                    << " grooves, wet " << mix.mWet << ", " << bins << " bins";
                EXPECT_NEAR(quadrature, 0.0, 0.01 * expected)
                    << "overlap " << effect->GetOverlapFactor() << ", " << effect->GetNumGrooves()
                    << " grooves, wet " << mix.mWet << ", " << bins << " bins";
            }
        }
    }
}

TEST(Engine, RisingSpeedRisesAndFallingSpeedFalls)
{
    constexpr double kRate = 44100.0, kHz = 1000.0;
    constexpr int kLength = 4096, kSize = 16384;
    const struct
    {
        float mSpeed;       // 1.24 Hz up or down
        double mLow, mHigh; // the band groove 0 moves through from ratio 1
        double mSign;
    } cases[] = {{0.8f, 0.97, 1.3, +1.0}, {0.2f, 0.75, 1.03, -1.0}};
    for (const auto& c : cases)
    {
        auto effect = MakeEffect();
        effect->setParameter(kSpeed, c.mSpeed);
        const Stereo out = Render(*effect, Sine(20000, kHz), 512);
        const double binHz = kRate / kSize;
        const double early = PeakHz(PowerSpectrum(out.mLeft, 3000, kLength, kSize), c.mLow * kHz,
                                    c.mHigh * kHz, binHz);
        const double late = PeakHz(PowerSpectrum(out.mLeft, 15000, kLength, kSize), c.mLow * kHz,
                                   c.mHigh * kHz, binHz);
        EXPECT_GT((late - early) * c.mSign, 40.0)
            << "speed " << c.mSpeed << ": " << early << " -> " << late;
    }
}

} // namespace
