#include "VocoderChannel.h"

#include "FftwPlanner.h"
#include "MathConstants.h"
#include "TransformInputLimit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace
{

// The phase arithmetic is done in double but with the single-precision
// constants the rest of the effect uses.
constexpr double kPiWide = kPi;
constexpr double kTwoPiWide = kTwoPi;
constexpr int kAccumSize = 2 * kFrameSize;

template <typename T>
T* FftwAllocate(size_t inCount);

template <>
float* FftwAllocate<float>(size_t inCount)
{
    float* memory = fftwf_alloc_real(inCount);
    if (!memory)
        throw std::bad_alloc();
    std::memset(memory, 0, inCount * sizeof(float));
    return memory;
}

template <>
fftwf_complex* FftwAllocate<fftwf_complex>(size_t inCount)
{
    fftwf_complex* memory = fftwf_alloc_complex(inCount);
    if (!memory)
        throw std::bad_alloc();
    std::memset(memory, 0, inCount * sizeof(fftwf_complex));
    return memory;
}

} // namespace

void VocoderChannel::PlanDestroy::operator()(fftwf_plan inPlan) const
{
    BrellixEffects::DestroyPlan(inPlan);
}

VocoderChannel::VocoderChannel()
    : mInFifo(kFrameSize),
      mOutFifo(kFrameSize),
      mAnaSpectrum(FftwAllocate<fftwf_complex>(kNumBins)),
      mLastPhase(kNumBins),
      mOutputAccum(kAccumSize),
      mAnaFreq(kFrameSize),
      mAnaMagn(kFrameSize),
      mSynFreq(kFrameSize),
      mSynMagn(kFrameSize),
      mFftIn(FftwAllocate<float>(kFrameSize)),
      mSumPhase(kNumBins),
      mSynSpectrum(FftwAllocate<fftwf_complex>(kNumBins)),
      mFftOut(FftwAllocate<float>(kFrameSize))
{
    mAnaPlan.reset(
        BrellixEffects::PlanR2C(kFrameSize, mFftIn.get(), mAnaSpectrum.get(), FFTW_ESTIMATE));
    mSynPlan.reset(
        BrellixEffects::PlanC2R(kFrameSize, mSynSpectrum.get(), mFftOut.get(), FFTW_ESTIMATE));
    if (!mAnaPlan || !mSynPlan)
        throw std::bad_alloc();
}

void VocoderChannel::Clear()
{
    std::fill(mInFifo.begin(), mInFifo.end(), 0.0f);
    std::fill(mOutFifo.begin(), mOutFifo.end(), 0.0f);
    std::memset(mAnaSpectrum.get(), 0, kNumBins * sizeof(fftwf_complex));
    std::fill(mOutputAccum.begin(), mOutputAccum.end(), 0.0f);
    std::fill(mAnaFreq.begin(), mAnaFreq.end(), 0.0f);
    std::fill(mAnaMagn.begin(), mAnaMagn.end(), 0.0f);
    std::fill(mLastPhase.begin(), mLastPhase.end(), 0.0f);
    std::memset(mFftIn.get(), 0, kFrameSize * sizeof(float));
    std::fill(mSumPhase.begin(), mSumPhase.end(), 0.0f);
}

void VocoderChannel::Frame(const VocoderFrameSettings& inSettings, const float* inHannWindow)
{
    const float* __restrict fifo = mInFifo.data();
    float* __restrict windowed = mFftIn.get();
    // The dry path reads the FIFO as it is; only the transform needs the bound.
    for (int i = 0; i < kFrameSize; ++i)
        windowed[i] = BrellixEffects::LimitForTransform(fifo[i]) * inHannWindow[i];
    fftwf_execute(mAnaPlan.get());

    Analyse(inSettings);
    MapGrooves(inSettings);
    Synthesise(inSettings);

    fftwf_execute(mSynPlan.get());
    OverlapAddAndOutput(inSettings, inHannWindow);
}

// Each bin's true frequency from how far its phase advanced since the last
// frame, beyond what the bin's centre frequency would advance in a hop.
void VocoderChannel::Analyse(const VocoderFrameSettings& inSettings)
{
    const fftwf_complex* spectrum = mAnaSpectrum.get();
    const double binHz = inSettings.mBinHz;
    const double phaseStep = inSettings.mPhaseStep;
    const double overlap = inSettings.mOverlapFactor;
    for (int k = 1; k < kNumBins; ++k)
    {
        const double re = spectrum[k][0];
        const double im = spectrum[k][1];
        const double magnitude = std::sqrt(re * re + im * im);
        const double phase = std::atan2(im, re);
        const double d = (phase - mLastPhase[k]) - k * phaseStep;
        mLastPhase[k] = static_cast<float>(phase);
        // Bring d into -pi..pi by whole turns: an odd number of half turns
        // moves one further away from zero.
        long long halfTurns = static_cast<long long>(d / kPiWide);
        if (halfTurns % 2 != 0)
            halfTurns += halfTurns > 0 ? 1 : -1;
        const double deviation =
            ((static_cast<double>(halfTurns) * -kPiWide + d) * overlap / kTwoPiWide) * binHz;
        mAnaMagn[k] = static_cast<float>(magnitude + magnitude);
        mAnaFreq[k] = static_cast<float>(k * binHz + deviation);
    }
}

// Every synthesis bin takes the loudest of the grooves' readings of the
// analysis; on equal loudness the lower-numbered groove keeps the bin.
void VocoderChannel::MapGrooves(const VocoderFrameSettings& inSettings)
{
    float* synMagn = mSynMagn.data();
    float* synFreq = mSynFreq.data();
    const float* anaMagn = mAnaMagn.data();
    const float* anaFreq = mAnaFreq.data();
    std::fill(synMagn, synMagn + kFrameSize, 0.0f);
    std::fill(synFreq, synFreq + kFrameSize, 0.0f);
    int sources[kNumBins];
    for (int g = 0; g < inSettings.mNumGrooves; ++g)
    {
        const float ratio = inSettings.mGrooveRatio[g];
        const float gain = inSettings.mGrooveGain[g];
        // The analysis bin each synthesis bin reads, in a pass of its own so
        // that the divisions run side by side. Beyond the top bin, or no
        // number at all (a ratio of 0 or NaN that only an out-of-range
        // "Range" can make), the groove skips the bin: -1.
        for (int k = 1; k < kNumBins; ++k)
        {
            const float source = static_cast<float>(k) / ratio;
            const bool inside = source >= 0.0f && source < static_cast<float>(kNumBins);
            const float convertible = inside ? source : 0.0f; // converting NaN or inf is undefined
            sources[k] = inside ? static_cast<int>(convertible) : -1;
        }
        for (int k = 1; k < kNumBins; ++k)
        {
            const int s = sources[k];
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
void VocoderChannel::Synthesise(const VocoderFrameSettings& inSettings)
{
    const double binHz = inSettings.mBinHz;
    const double phaseStep = inSettings.mPhaseStep;
    const double overlap = inSettings.mOverlapFactor;
    fftwf_complex* spectrum = mSynSpectrum.get();
    for (int k = 1; k < kNumBins - 1; ++k)
    {
        const double increment =
            k * phaseStep + ((mSynFreq[k] - k * binHz) / binHz * kTwoPiWide) / overlap;
        mSumPhase[k] += static_cast<float>(increment);
        const double phase = mSumPhase[k];
        const double magnitude = mSynMagn[k];
        spectrum[k][0] = static_cast<float>(std::cos(phase) * magnitude);
        spectrum[k][1] = static_cast<float>(std::sin(phase) * magnitude);
    }
    spectrum[0][0] = 0.0f;
    spectrum[0][1] = 0.0f;
    // The Nyquist bin keeps the analysis value's real part.
    spectrum[kNumBins - 1][0] = mAnaSpectrum.get()[kNumBins - 1][0];
    spectrum[kNumBins - 1][1] = 0.0f;
}

void VocoderChannel::OverlapAddAndOutput(const VocoderFrameSettings& inSettings,
                                         const float* inHannWindow)
{
    const int hop = kFrameSize / inSettings.mOverlapFactor;
    const int lat = kFrameSize - hop;
    const float wetGain = inSettings.mWetGain;
    const float dryFactor = inSettings.mDryFactor;
    const float* __restrict resynthesis = mFftOut.get();
    const float* __restrict window = inHannWindow;
    float* __restrict accum = mOutputAccum.data();
    float* __restrict fifo = mInFifo.data();
    float* __restrict out = mOutFifo.data();

    for (int i = 0; i < kFrameSize; ++i)
        accum[i] = wetGain * resynthesis[i] * window[i] + accum[i];

    // Dry at half of 1.2 "Dry Out Lvl" plus wet, clipped to -1..+1; NaN
    // would pass the clip unchanged, but none can reach it.
    for (int i = 0; i < hop; ++i)
    {
        const float sum = dryFactor * fifo[i] * 0.5f + accum[i];
        const float belowTop = 1.0f < sum ? 1.0f : sum;
        out[i] = -1.0f > belowTop ? -1.0f : belowTop;
    }

    // Both moves overlap; memmove reads each entry before it is overwritten.
    std::memmove(accum, accum + hop, kFrameSize * sizeof(float));
    std::memmove(fifo, fifo + hop, lat * sizeof(float));
}
