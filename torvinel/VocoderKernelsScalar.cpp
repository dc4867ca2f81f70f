// The plain forms of the frame's loops, one bin at a time in the frame's own
// order: the yardstick of the vector forms and the answer for their doubtful
// bins.
#include "MathConstants.h"
#include "VocoderKernels.h"

#include <cmath>

namespace
{

// The phase arithmetic is done in double but with the single-precision
// constants the rest of the effect uses.
constexpr double kPiWide = kPi;
constexpr double kTwoPiWide = kTwoPi;

// Each bin's true frequency from how far its phase advanced since the last
// frame, beyond what the bin's centre frequency would advance in a hop.
void AnalyseScalar(const AnalyseArgs* inArgs)
{
    for (int k = 1; k < kNumBins; ++k)
        AnalyseBinScalar(inArgs, k);
}

// Every synthesis bin takes the loudest of the grooves' readings of the
// analysis; on equal loudness the lower-numbered groove keeps the bin.
void MapGroovesScalar(const MapGroovesArgs* inArgs)
{
    const GrooveSources& sources = *inArgs->mSources;
    const float* anaMagn = inArgs->mAnaMagn;
    const float* anaFreq = inArgs->mAnaFreq;
    float* synMagn = inArgs->mSynMagn;
    float* synFreq = inArgs->mSynFreq;
    for (int k = 0; k < kNumBins; ++k)
    {
        synMagn[k] = 0.0f;
        synFreq[k] = 0.0f;
    }
    for (int g = 0; g < sources.mNumGrooves; ++g)
    {
        const float ratio = sources.mRatio[g];
        const float gain = sources.mGain[g];
        const int32_t* row = sources.mSource[g];
        for (int k = 1; k < kNumBins; ++k)
        {
            const int s = row[k];
            if (s < 0)
                continue;
            const float v = anaMagn[s] * gain;
            if (v > synMagn[k])
            {
                synMagn[k] = v;
                synFreq[k] = anaFreq[s] * ratio;
            }
            if (synFreq[k] == 0.0f)
            {
                synFreq[k] = synFreq[k - 1];
                synMagn[k] = synMagn[k - 1];
            }
        }
    }
}

// Each bin's phase runs on by what its mapped frequency advances in a hop.
void SynthesiseScalar(const SynthesiseArgs* inArgs)
{
    for (int k = 1; k < kNumBins - 1; ++k)
        SynthesiseBinScalar(inArgs, k);
}

void FillSourcesScalar(GrooveSources* ioSources)
{
    for (int g = 0; g < ioSources->mNumGrooves; ++g)
    {
        const float ratio = ioSources->mRatio[g];
        int32_t* row = ioSources->mSource[g];
        row[0] = -1;
        for (int k = 1; k < kNumBins; ++k)
        {
            const float source = static_cast<float>(k) / ratio;
            const bool inside = source >= 0.0f && source < static_cast<float>(kNumBins);
            const float convertible = inside ? source : 0.0f; // converting NaN or inf is undefined
            row[k] = inside ? static_cast<int32_t>(convertible) : -1;
        }
        for (int k = kNumBins; k < kSourceRowLength; ++k)
            row[k] = -1;
    }
}

} // namespace

void AnalyseBinScalar(const AnalyseArgs* inArgs, int inBin)
{
    const int k = inBin;
    const double re = inArgs->mSpectrum[2 * k];
    const double im = inArgs->mSpectrum[2 * k + 1];
    const double magnitude = std::sqrt(re * re + im * im);
    const double phase = std::atan2(im, re);
    const double d = (phase - inArgs->mLastPhase[k]) - k * inArgs->mPhaseStep;
    inArgs->mLastPhase[k] = static_cast<float>(phase);
    // Bring d into -pi..pi by whole turns: an odd number of half turns moves
    // one further away from zero. Bounded input keeps d small; the test only
    // keeps a conversion that would be undefined away from the integer.
    const double turns = d / kPiWide;
    long long halfTurns = std::fabs(turns) < 1.0e18 ? static_cast<long long>(turns) : 0;
    if (halfTurns % 2 != 0)
        halfTurns += halfTurns > 0 ? 1 : -1;
    const double deviation =
        ((static_cast<double>(halfTurns) * -kPiWide + d) * inArgs->mOverlap / kTwoPiWide) *
        inArgs->mBinHz;
    inArgs->mAnaMagn[k] = static_cast<float>(magnitude + magnitude);
    inArgs->mAnaFreq[k] = static_cast<float>(k * inArgs->mBinHz + deviation);
}

void SynthesiseBinScalar(const SynthesiseArgs* inArgs, int inBin)
{
    const int k = inBin;
    const double binHz = inArgs->mBinHz;
    const double increment =
        k * inArgs->mPhaseStep +
        ((inArgs->mSynFreq[k] - k * binHz) / binHz * kTwoPiWide) / inArgs->mOverlap;
    inArgs->mSumPhase[k] += static_cast<float>(increment);
    const double phase = inArgs->mSumPhase[k];
    const double magnitude = inArgs->mSynMagn[k];
    inArgs->mSpectrum[2 * k] = static_cast<float>(std::cos(phase) * magnitude);
    inArgs->mSpectrum[2 * k + 1] = static_cast<float>(std::sin(phase) * magnitude);
}

const VocoderKernels kScalarKernels = {"scalar", FillSourcesScalar, AnalyseScalar, MapGroovesScalar,
                                       SynthesiseScalar};
