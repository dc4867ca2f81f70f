// Every vector form of the frame's loops that this processor runs must give
// the plain form's results bit for bit: kernel by kernel on random and
// awkward values, and through whole channels on noise, sweeps and silence.
#include "MathConstants.h"
#include "VocoderChannel.h"
#include "VocoderKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

// Only the vector sets are listed; each is compared against kScalarKernels, which serves as the
// reference.
const KernelSet kVectorSets[] = {KernelSet::Sse2, KernelSet::Avx2, KernelSet::Avx512};

// These names follow the order of kVectorSets, and the instantiation below uses them to name each
// test.
const char* const kVectorSetNames[] = {"sse2", "avx2", "avx512"};

// Raw bit patterns are compared, so -0.0 and 0.0 count as different and a NaN matches a NaN with
// the same bits, where == would get both cases wrong.
bool SameBits(float inA, float inB)
{
    uint32_t a, b;
    std::memcpy(&a, &inA, 4);
    std::memcpy(&b, &inB, 4);
    return a == b;
}

class Kernels : public ::testing::TestWithParam<KernelSet>
{
protected:
    void SetUp() override
    {
        // A set this processor cannot run is skipped rather than failed.
        if (!KernelSetSupported(GetParam()))
            GTEST_SKIP() << "this processor does not run this set";
    }
    // Gives the kernel table for the set under test; SetUp has already skipped any set this
    // processor cannot run.
    const VocoderKernels& Vector() const { return KernelsOf(GetParam()); }
};

// A value drawn to hit the awkward places too: zeros of both signs, tiny
// and subnormal values, exact integers, the usual spread of magnitudes.
float Awkward(std::mt19937& ioRandom)
{
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Four of the ten branches are special values; the other six give either sign with magnitudes
    // spread from about e^-8 to e^8.
    switch (ioRandom() % 10)
    {
    case 0:
        return 0.0f;
    case 1:
        return -0.0f;
    case 2:
        // A value up to 1e-40 in size lies below the smallest normal float, about 1.18e-38.
        return unit(ioRandom) * 1.0e-40f; // subnormal
    case 3:
        // Gives the whole numbers from -8 to 8.
        return std::round(unit(ioRandom) * 8.0f);
    case 4:
        return unit(ioRandom) * 1.0e6f;
    default:
        return unit(ioRandom) * std::exp(unit(ioRandom) * 8.0f);
    }
}

TEST_P(Kernels, AnalysisMatchesThePlainFormOnAwkwardSpectra)
{
    std::mt19937 random(1);
    for (int round = 0; round < 400; ++round)
    {
        // The spectrum holds two floats per bin, the real part followed by the imaginary part.
        std::vector<float> spectrum(2 * kNumBins);
        for (float& x : spectrum)
            x = Awkward(random);
        std::vector<float> last(kNumBins);
        for (float& x : last)
            x = Awkward(random) * 3.0f;
        // Outputs start at 7 in both copies, so a bin that one form writes and the other leaves
        // alone shows up as a mismatch.
        std::vector<float> magnPlain(kNumBins, 7.0f), freqPlain(kNumBins, 7.0f), lastPlain = last;
        std::vector<float> magn = magnPlain, freq = freqPlain;
        // Two rounds in three use 44100 Hz and the third uses 96000 Hz; at 44100 Hz each bin is
        // about 43.07 Hz wide.
        const double binHz = (round % 3 ? 44100.0 : 96000.0) / 1024.0;
        // 2 << (round % 4) cycles the overlap through 2, 4, 8 and 16, giving hops of 512, 256, 128
        // and 64.
        const int overlap = 2 << (round % 4);
        const int hop = 1024 / overlap;
        // 0.0009765625 is 1/1024, so the step is 2 pi times hop/1024; at overlap 4 that is pi/2.
        const double phaseStep = 0.0009765625 * (static_cast<double>(kTwoPi) * hop);
        const AnalyseArgs plain = {
            spectrum.data(), lastPlain.data(), magnPlain.data(), freqPlain.data(),
            binHz,           phaseStep,        double(overlap)};
        const AnalyseArgs vector = {spectrum.data(), last.data(), magn.data(),    freq.data(),
                                    binHz,           phaseStep,   double(overlap)};
        // The phase memory is written in place, so each form gets its own copy, and both copies
        // start from the same values.
        kScalarKernels.mAnalyse(&plain);
        Vector().mAnalyse(&vector);
        for (int k = 0; k < kNumBins; ++k)
        {
            ASSERT_TRUE(SameBits(magn[k], magnPlain[k])) << "round " << round << " bin " << k;
            ASSERT_TRUE(SameBits(freq[k], freqPlain[k])) << "round " << round << " bin " << k;
            ASSERT_TRUE(SameBits(last[k], lastPlain[k])) << "round " << round << " bin " << k;
        }
    }
}

TEST_P(Kernels, SynthesisMatchesThePlainFormOnAwkwardValues)
{
    std::mt19937 random(2);
    for (int round = 0; round < 400; ++round)
    {
        std::vector<float> synFreq(kNumBins), synMagn(kNumBins), sum(kNumBins);
        for (int k = 0; k < kNumBins; ++k)
        {
            // Each frequency lies near its bin centre, k times 43, offset by an awkward amount of
            // up to 40 either way.
            synFreq[k] = k * 43.0f + Awkward(random) * 40.0f;
            // Magnitudes are kept non-negative.
            synMagn[k] = std::fabs(Awkward(random));
            // Running phases grow without bound over a long render.
            sum[k] = Awkward(random) * (round % 2 ? 1.0e7f : 100.0f);
        }
        std::vector<float> sumPlain = sum;
        // Spectra are prefilled with 5, so an entry left unwritten still matches only if both
        // forms leave it.
        std::vector<float> spectrum(2 * kNumBins, 5.0f), spectrumPlain = spectrum;
        const double binHz = 44100.0 / 1024.0;
        const int overlap = 2 << (round % 4);
        const int hop = 1024 / overlap;
        const double phaseStep = 0.0009765625 * (static_cast<double>(kTwoPi) * hop);
        const SynthesiseArgs plain = {synFreq.data(),       synMagn.data(), sumPlain.data(),
                                      spectrumPlain.data(), binHz,          phaseStep,
                                      double(overlap)};
        const SynthesiseArgs vector = {synFreq.data(),  synMagn.data(), sum.data(),
                                       spectrum.data(), binHz,          phaseStep,
                                       double(overlap)};
        kScalarKernels.mSynthesise(&plain);
        Vector().mSynthesise(&vector);
        for (int k = 0; k < kNumBins; ++k)
        {
            ASSERT_TRUE(SameBits(sum[k], sumPlain[k])) << "round " << round << " bin " << k;
            ASSERT_TRUE(SameBits(spectrum[2 * k], spectrumPlain[2 * k])) << round << " " << k;
            ASSERT_TRUE(SameBits(spectrum[2 * k + 1], spectrumPlain[2 * k + 1]))
                << round << " " << k;
        }
    }
}

// The source rows and the mapping on random frames: loud and silent bins,
// zero and subnormal gains, equal loudness, ratios of 0, NaN and below 0
// that skip every bin, and ratios that read beyond the top bin.
TEST_P(Kernels, SourcesAndGrooveMappingMatchThePlainFormOnRandomCases)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto sources = std::make_unique<GrooveSources>();
    // 200000 / 64 gives 3125 rounds.
    const int rounds = 200000 / 64;
    for (int round = 0; round < rounds; ++round)
    {
        std::vector<float> anaMagn(kFrameSize), anaFreq(kFrameSize);
        for (int k = 1; k < kNumBins; ++k)
        {
            const unsigned pick = random() % 8;
            // Bin 0 stays zero in every round. Of the other bins, one in eight is silent, one in
            // eight sits at exactly 0.5 so that bins tie in loudness, and one in eight has
            // frequency 0.
            anaMagn[k] = pick == 0 ? 0.0f : (pick == 1 ? 0.5f : unit(random));
            anaFreq[k] = pick == 2 ? 0.0f : k * 43.0f + unit(random);
        }
        // Each round uses between 2 and 10 grooves.
        sources->mNumGrooves = 2 + static_cast<int>(random() % 9);
        for (int g = 0; g < sources->mNumGrooves; ++g)
        {
            const unsigned pick = random() % 12;
            // The last eight of the twelve picks spread ratios evenly in octaves from 1/16 up to
            // 16.
            sources->mRatio[g] = pick == 0   ? 0.0f
                                 : pick == 1 ? std::numeric_limits<float>::quiet_NaN()
                                 : pick == 2 ? 1.0f
                                 : pick == 3 ? -0.5f
                                             : std::exp2(unit(random) * 8.0f - 4.0f);
            const unsigned gainPick = random() % 6;
            // 1e-41 is a subnormal gain.
            sources->mGain[g] = gainPick == 0   ? 0.0f
                                : gainPick == 1 ? 1.0e-41f
                                : gainPick == 2 ? 1.0f
                                                : unit(random);
        }
        // The source rows too, from every ratio drawn.
        auto vectorRows = std::make_unique<GrooveSources>(*sources);
        // The copy above was taken before either fill, so both forms start from the same rows. The
        // mapping below reads the scalar-filled rows for both forms, so its check does not depend
        // on the vector fill.
        kScalarKernels.mFillSources(sources.get());
        Vector().mFillSources(vectorRows.get());
        for (int g = 0; g < sources->mNumGrooves; ++g)
            for (int k = 0; k < kSourceRowLength; ++k)
                ASSERT_EQ(vectorRows->mSource[g][k], sources->mSource[g][k])
                    << "ratio " << sources->mRatio[g] << " bin " << k;
        // Prefilled with 3 for the same reason as the 7s above.
        std::vector<float> magnPlain(kFrameSize, 3.0f), freqPlain(kFrameSize, 3.0f);
        std::vector<float> magn(kFrameSize, 3.0f), freq(kFrameSize, 3.0f);
        const MapGroovesArgs plain = {sources.get(), anaMagn.data(), anaFreq.data(),
                                      magnPlain.data(), freqPlain.data()};
        const MapGroovesArgs vector = {sources.get(), anaMagn.data(), anaFreq.data(), magn.data(),
                                       freq.data()};
        kScalarKernels.mMapGrooves(&plain);
        Vector().mMapGrooves(&vector);
        for (int k = 0; k < kNumBins; ++k)
        {
            ASSERT_TRUE(SameBits(magn[k], magnPlain[k])) << "round " << round << " bin " << k;
            ASSERT_TRUE(SameBits(freq[k], freqPlain[k])) << "round " << round << " bin " << k;
        }
    }
}

// Whole channels, one plain and one in the vector form, fed the same input
// frame by frame: their outputs stay the same bit for bit.
TEST_P(Kernels, ChannelsSoundTheSameOnNoiseSweepsAndSilence)
{
    const struct
    {
        int mOverlap;
        double mRate;
        int mGrooves;
        float mRange; // semitones
    } settings[] = {
        {4, 44100.0, 4, 24.0f}, {16, 44100.0, 10, 48.0f}, {2, 48000.0, 2, 12.0f},
        {8, 96000.0, 7, 36.0f}, {16, 22050.0, 3, 0.0f},
    };
    std::vector<float> hann(kFrameSize);
    // This builds a periodic Hann window, (1 - cos)/2, in float with a step of 2 pi/1024.
    for (int i = 0; i < kFrameSize; ++i)
        hann[i] = std::cos(static_cast<float>(i) * kTwoPi * 0.0009765625f) * -0.5f + 0.5f;
    auto grooves = std::make_unique<GrooveSources>();
    for (const auto& s : settings)
    {
        SCOPED_TRACE(::testing::Message() << "overlap " << s.mOverlap << ", " << s.mGrooves
                                          << " grooves at " << s.mRate << " Hz");
        VocoderChannel plain(KernelSet::Scalar);
        // Both channels start freshly built and receive identical settings and input, so any drift
        // shows up in the hop produced by the first frame where they part.
        VocoderChannel vector(GetParam());
        const int hop = kFrameSize / s.mOverlap;
        // Each frame the test writes only the newest hop samples of the input FIFO, from index lat
        // to the end.
        const int lat = kFrameSize - hop;
        VocoderFrameSettings frame;
        frame.mOverlapFactor = s.mOverlap;
        frame.mBinHz = s.mRate * 0.0009765625;
        frame.mPhaseStep = 0.0009765625 * (static_cast<double>(kTwoPi) * hop);
        frame.mGrooves = grooves.get();
        // The wet gain is 1/(512 times overlap), for example 1/2048 at overlap 4.
        frame.mWetGain = 1.0f / static_cast<float>(512 * s.mOverlap);
        frame.mDryFactor = 0.6f;
        // Both channels read the same groove rows through frame.mGrooves, so setting the count
        // here sets it for both.
        grooves->mNumGrooves = s.mGrooves;

        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        // The frame count covers six seconds of hops: at 44100 Hz and overlap 4 that is 264600 /
        // 256, or 1033 frames.
        const long frames = static_cast<long>(6.0 * s.mRate) / hop;
        double sweepPhase = 0.0;
        float phase = 0.3f;
        for (long f = 0; f < frames; ++f)
        {
            // The grooves glide as the effect moves them.
            phase += 0.01f;
            for (int g = 0; g < s.mGrooves; ++g)
            {
                // Grooves are spaced 1/count apart around the cycle. Gain is a raised cosine
                // peaking at position 0.5, and the ratio spans half the range either side of 1;
                // with 24 semitones it runs from 0.5 to 2.
                const float x = static_cast<float>(g) / s.mGrooves + phase;
                const float position = x - std::trunc(x);
                grooves->mGain[g] = 0.5f - 0.5f * std::cos(position * kTwoPi);
                grooves->mRatio[g] = std::exp2((position - 0.5f) * s.mRange / 12.0f);
            }
            // The scalar fill serves both channels, so this test compares the frame work itself
            // and not the fill.
            kScalarKernels.mFillSources(grooves.get());
            // Two seconds of noise, one of a sweep, one of silence, one of
            // decaying noise, one of a sweep over noise.
            const double t = static_cast<double>(f * hop) / s.mRate;
            for (int i = lat; i < kFrameSize; ++i)
            {
                float x = 0.0f;
                // The sweep rises as 20 times 2^(7t) Hz. Because t stays fixed for the whole
                // frame, the frequency steps once per frame while the phase advances every sample.
                sweepPhase += 6.283185307179586 * (20.0 * std::exp2(t * 7.0)) / s.mRate;
                if (t < 2.0)
                    x = 0.8f * unit(random);
                else if (t < 3.0)
                    x = 0.7f * static_cast<float>(std::sin(sweepPhase));
                else if (t < 4.0)
                    x = 0.0f;
                else if (t < 5.0)
                    x = unit(random) * static_cast<float>(std::exp(-(t - 4.0) * 30.0));
                else
                    x = 0.4f * static_cast<float>(std::sin(sweepPhase)) + 0.1f * unit(random);
                plain.InFifo()[i] = x;
                vector.InFifo()[i] = x;
            }
            plain.Frame(frame, hann.data());
            vector.Frame(frame, hann.data());
            // After every frame only the first hop samples of each output FIFO are compared.
            for (int i = 0; i < hop; ++i)
                ASSERT_TRUE(SameBits(vector.OutFifo()[i], plain.OutFifo()[i]))
                    << "frame " << f << " sample " << i;
        }
    }
}

// The name generator gives each instance a readable suffix such as avx2.
INSTANTIATE_TEST_SUITE_P(EveryVectorSet, Kernels, ::testing::ValuesIn(kVectorSets),
                         [](const ::testing::TestParamInfo<KernelSet>& inInfo)
                         { return kVectorSetNames[inInfo.index]; });

TEST(KernelSets, TheBestSetRunsHereAndMissingSetsFallBackToThePlainForm)
{
    EXPECT_TRUE(KernelSetSupported(BestKernelSet()));
    EXPECT_TRUE(KernelSetSupported(KernelSet::Scalar));
    // For a set this processor lacks, KernelsOf must return the scalar table itself, checked by
    // address.
    for (KernelSet set : kVectorSets)
    {
        if (!KernelSetSupported(set))
        {
            EXPECT_EQ(&KernelsOf(set), &kScalarKernels);
        }
    }
}

} // namespace
