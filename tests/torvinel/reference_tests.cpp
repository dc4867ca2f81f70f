// The engine is written for speed: the FIFOs move a run of samples at a time,
// the groove mapping finds its source bins in a pass of its own, the shifts
// are block moves. Its output must still be, bit for bit, what the frame's
// arithmetic gives when it is done one sample and one bin at a time in its
// own order. This plain rendering is that yardstick.
#include "FftwMemory.h"
#include "FftwPlanner.h"
#include "GrooveLaws.h"
#include "Helpers.h"
#include "MathConstants.h"
#include "ParameterLaws.h"
#include "TestHost.h"
#include "TestNoise.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

using torvineltest::MakeEffect;
using torvineltest::Render;
using torvineltest::Stereo;

namespace
{

// The phase arithmetic below runs in double; these give the constants at that width.
constexpr double kPiWide = kPi;
constexpr double kTwoPiWide = kTwoPi;

// Renders the whole signal one sample and one bin at a time, using the frame arithmetic the engine
// must match. The FFT is 1024 points, giving 513 bins.
class PlainVocoder
{
public:
    PlainVocoder(const float* inParams, float inRate) : mRate(inRate)
    {
        for (int i = 0; i < kNumParameters; ++i)
            mParams[i] = inParams[i];
        // Overlap and groove count are fixed here, so the parameters of a case apply from the
        // first sample.
        mOverlap = OverlapFactorOf(mParams[kRenderLevel]);
        mGrooves = GrooveCountOf(mParams[kNumGrooves]);
        for (auto& channel : mChannels)
        {
            channel.mFftIn = AllocateFftwReal(1024);
            channel.mFftOut = AllocateFftwReal(1024);
            channel.mAna = AllocateFftwComplex(513);
            channel.mSyn = AllocateFftwComplex(513);
            channel.mAnaPlan = PlanR2C(1024, channel.mFftIn.get(), channel.mAna.get());
            channel.mSynPlan = PlanC2R(1024, channel.mSyn.get(), channel.mFftOut.get());
        }
        // 0.0009765625 is 1/1024, so this is the Hann window 0.5 − 0.5·cos(2πi/1024).
        for (int i = 0; i < 1024; ++i)
            mHann[i] = std::cos(static_cast<float>(i) * kTwoPi * 0.0009765625f) * -0.5f + 0.5f;
    }
    void Process(const Stereo& inInput, Stereo& outOutput)
    {
        // With overlap 4, hop is 256 and lat is 768. binHz is rate/1024, about 43.07 Hz at 44100.
        // expct is the phase bin 1 is expected to advance in one hop. dt is the hop's length in
        // seconds.
        const int hop = 1024 / mOverlap, lat = 1024 - hop;
        const double binHz = mRate * 0.0009765625;
        const double expct = 0.0009765625 * (kTwoPiWide * hop);
        const float dt = static_cast<float>(hop) / mRate;
        // The first call starts at lat, so the first frame runs after hop samples. The output read
        // at pos − lat covers indices 0 to hop−1, the part Frame has just written.
        if (mFifoPos == 0)
            mFifoPos = lat;
        for (size_t j = 0; j < inInput.mLeft.size(); ++j)
        {
            const int64_t pos = mFifoPos;
            mChannels[0].mInFifo[pos] = inInput.mLeft[j];
            mChannels[1].mInFifo[pos] = inInput.mRight[j];
            outOutput.mLeft[j] = mChannels[0].mOutFifo[pos - lat];
            outOutput.mRight[j] = mChannels[1].mOutFifo[pos - lat];
            mFifoPos = pos + 1;
            if (mFifoPos == 1024)
            {
                // Grooves advance once per frame before both channels run, so the two channels
                // share the same ratios and gains.
                UpdateGrooves(dt);
                mFifoPos = lat;
                for (auto& channel : mChannels)
                    Frame(channel, binHz, expct);
            }
        }
    }

private:
    struct Channel
    {
        float mInFifo[1024] = {};
        float mOutFifo[1024] = {};
        float mLastPhase[513] = {};
        // mAccum is twice the frame, so the shift reading i + hop stays in bounds. Writes reach
        // only the first 1024 entries, so the shift brings in zeros.
        float mAccum[2048] = {};
        float mAnaFreq[1024] = {};
        float mAnaMagn[1024] = {};
        float mSynFreq[1024] = {};
        float mSynMagn[1024] = {};
        float mSumPhase[513] = {};
        FftwRealBuffer mFftIn;
        FftwRealBuffer mFftOut;
        FftwComplexBuffer mAna;
        FftwComplexBuffer mSyn;
        FftwPlan mAnaPlan;
        FftwPlan mSynPlan;
    };

    void UpdateGrooves(float inDt)
    {
        const float n = static_cast<float>(mGrooves);
        // The phase moves by dt·Hz/n per frame. Groove i then sits at the fractional part of i/n +
        // phase.
        mPhase = WrapGroovePhase(inDt * SpeedToHz(mParams[kSpeed]) / n + mPhase, mGrooves);
        const float range = 48.0f * mParams[kRange];
        const float h = range * -0.5f;
        for (int i = 0; i < mGrooves; ++i)
        {
            const float x = static_cast<float>(i) / n + mPhase;
            const float g = BiasPositionBy(x - std::trunc(x), mParams[kPitchBias]);
            mGain[i] = GrooveFadeAt(g, mParams[kVolumeBias], mParams[kLoudestPitch]);
            // The ratio is 2^((g·range − range/2)/12). With the range parameter at 0.5 (24
            // semitones), g = 0 gives 0.5 and g = 1 gives 2.
            mRatio[i] =
                static_cast<float>(std::pow(2.0, static_cast<double>((g * range + h) / 12.0f)));
        }
    }

    void Frame(Channel& ioChannel, double inBinHz, double inExpct)
    {
        Channel& c = ioChannel;
        const fftwf_complex* ana = c.mAna.get();
        fftwf_complex* syn = c.mSyn.get();
        for (int i = 0; i < 1024; ++i)
            c.mFftIn[i] = c.mInFifo[i] * mHann[i];
        fftwf_execute(c.mAnaPlan.get());
        for (int k = 1; k <= 512; ++k)
        {
            const double re = ana[k][0], im = ana[k][1];
            const double m = std::sqrt(re * re + im * im), p = std::atan2(im, re);
            // This is the phase change beyond the expected k·expct. q is the truncated d/π pushed
            // away from zero to the next even integer, so d − qπ lies within ±π. Scaled by
            // overlap/2π it gives the deviation in bins, and times binHz in Hz.
            const double d = (p - c.mLastPhase[k]) - k * inExpct;
            c.mLastPhase[k] = static_cast<float>(p);
            int64_t q = static_cast<int64_t>(d / kPiWide);
            if (q % 2 != 0)
                q += q > 0 ? 1 : -1;
            const double dev = ((q * -kPiWide + d) * mOverlap / kTwoPiWide) * inBinHz;
            // Magnitudes are doubled. The frequency is the bin's centre plus the deviation: bin 10
            // at 43.07 Hz is 430.7 Hz plus dev.
            c.mAnaMagn[k] = static_cast<float>(m + m);
            c.mAnaFreq[k] = static_cast<float>(k * inBinHz + dev);
        }
        for (int k = 0; k < 1024; ++k)
            c.mSynMagn[k] = c.mSynFreq[k] = 0.0f;
        // Each target bin k takes source bin trunc(k/ratio): with ratio 2, k = 7 reads bin 3. Of
        // all grooves, the loudest gain-weighted source wins. A bin still at frequency 0 copies
        // its left neighbour; at k = 1 that is bin 0, which stays 0.
        for (int g = 0; g < mGrooves; ++g)
        {
            for (int k = 1; k <= 512; ++k)
            {
                const int s = static_cast<int>(static_cast<float>(k) / mRatio[g]);
                if (s > 512)
                    continue;
                const float v = c.mAnaMagn[s] * mGain[g];
                if (v > c.mSynMagn[k])
                {
                    c.mSynMagn[k] = v;
                    c.mSynFreq[k] = c.mAnaFreq[s] * mRatio[g];
                }
                if (c.mSynFreq[k] == 0.0f)
                {
                    c.mSynFreq[k] = c.mSynFreq[k - 1];
                    c.mSynMagn[k] = c.mSynMagn[k - 1];
                }
            }
        }
        // Phases accumulate only for bins 1 to 511. Bin 0 is zeroed and bin 512 takes the analysis
        // real part unchanged.
        for (int k = 1; k <= 511; ++k)
        {
            c.mSumPhase[k] += static_cast<float>(
                k * inExpct + ((c.mSynFreq[k] - k * inBinHz) / inBinHz * kTwoPiWide) / mOverlap);
            syn[k][0] =
                static_cast<float>(std::cos(static_cast<double>(c.mSumPhase[k])) * c.mSynMagn[k]);
            syn[k][1] =
                static_cast<float>(std::sin(static_cast<double>(c.mSumPhase[k])) * c.mSynMagn[k]);
        }
        syn[0][0] = syn[0][1] = 0.0f;
        syn[512][0] = ana[512][0];
        syn[512][1] = 0.0f;
        fftwf_execute(c.mSynPlan.get());
        // Wet gain is 1.2·wet/(512·overlap), doubled, over √grooves. With wet 0.8333333, overlap 4
        // and 4 grooves this is about 1/2048.
        float gw = (1.2f * mParams[kWetOutLvl] + 0.0f) / static_cast<float>(512 * mOverlap);
        gw = (gw + gw) / std::sqrt(static_cast<float>(mGrooves));
        for (int i = 0; i < 1024; ++i)
            c.mAccum[i] = gw * c.mFftOut[i] * mHann[i] + c.mAccum[i];
        const int hop = 1024 / mOverlap;
        // The oldest hop samples leave as dry·input·0.5 plus the overlap-added wet, clamped to ±1.
        // They are read before the input shifts.
        for (int i = 0; i < hop; ++i)
            c.mOutFifo[i] = FloatMax(
                -1.0f, FloatMin(1.0f, (1.2f * mParams[kDryOutLvl] + 0.0f) * c.mInFifo[i] * 0.5f +
                                          c.mAccum[i]));
        for (int i = 0; i < 1024; ++i)
            c.mAccum[i] = c.mAccum[i + hop];
        for (int i = 0; i < 1024 - hop; ++i)
            c.mInFifo[i] = c.mInFifo[i + hop];
    }

    float mParams[kNumParameters];
    float mRate;
    int mOverlap;
    int mGrooves;
    float mPhase = kResetGroovePhase;
    float mRatio[10] = {};
    float mGain[10] = {};
    float mHann[1024];
    int64_t mFifoPos = 0;
    Channel mChannels[2];
};

TEST(Reference, TheEngineGivesThePlainFrameArithmeticBitForBit)
{
    const struct
    {
        float mParams[kNumParameters];
        float mRate;      // as the host sets it
        // The plain model gets the rate the engine actually uses; for the 50000 Hz case that is
        // 44100.
        float mRateHeard; // as the engine uses it
        // Block sizes include 1, sizes that don't divide the hop, and 4000.
        size_t mBlock;
    } cases[] = {
        {{0.3f, 0.25f, 0.5f, 0.7f, 0.5f, 0.5f, 0.5f, 0.0f, 0.8333333f}, 44100.0f, 44100.0f, 512},
        {{0.1f, 1.0f, 0.9f, 0.95f, 0.2f, 0.8f, 0.3f, 0.5f, 1.0f}, 48000.0f, 48000.0f, 333},
        {{0.6f, 0.5f, 0.3f, 0.1f, 0.7f, 0.1f, 0.9f, 0.9f, 0.6f}, 96000.0f, 96000.0f, 1},
        {{0.85f, 0.0f, 1.0f, 0.02f, 0.5f, 0.5f, 0.0f, 0.2f, 0.8f}, 50000.0f, 44100.0f, 4000},
        {{0.55f, 0.75f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f, 0.3f, 0.9f}, 22050.0f, 22050.0f, 777},
    };
    for (size_t n = 0; n < std::size(cases); ++n)
    {
        const auto& c = cases[n];
        // Noise and a sine on the left, louder noise on the right.
        Stereo in{brxtest::Noise(20000, 11 + 2 * n, 0.35f),
                  brxtest::Noise(20000, 12 + 2 * n, 0.6f)};
        for (size_t i = 0; i < in.mLeft.size(); ++i)
            in.mLeft[i] += 0.5f * std::sin(0.03f * i);
        auto effect = MakeEffect();
        effect->setSampleRate(c.mRate);
        for (int i = 0; i < kNumParameters; ++i)
            effect->setParameter(i, c.mParams[i]);
        const Stereo out = Render(*effect, in, c.mBlock);

        PlainVocoder plain(c.mParams, c.mRateHeard);
        Stereo expected = torvineltest::Silence(in.mLeft.size());
        // The plain model ignores block boundaries, so it takes the whole input in one call.
        plain.Process(in, expected);
        for (size_t i = 0; i < in.mLeft.size(); ++i)
        {
            // Equality is exact, and the first differing sample stops the test.
            ASSERT_EQ(out.mLeft[i], expected.mLeft[i]) << "case " << n << " sample " << i;
            ASSERT_EQ(out.mRight[i], expected.mRight[i]) << "case " << n << " sample " << i;
        }
    }
}

} // namespace
