/*
 * Runs one phase-vocoder frame per hop for one channel. The input FIFO is windowed and
 * transformed, and the chosen kernels turn the spectrum into magnitudes and true frequencies,
 * remap them through the grooves and rebuild a spectrum from running phases. The inverse transform
 * is then windowed into an accumulator, whose finished hop is mixed with the dry input. The
 * constructor allocates every buffer and both plans once, with each plan bound to its buffers, so
 * Frame never allocates. Clear resets the state that carries from frame to frame: the FIFOs, the
 * phases and the accumulator.
 */
#include "VocoderChannel.h"

#include "FftwPlanner.h"
#include "TransformInputLimit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace
{

// Nothing writes the upper half, so it stays zero; the shift by at most 512 samples (overlap 2)
// pulls those zeros into the top.
constexpr int kAccumSize = 2 * kFrameSize;

} // namespace

VocoderChannel::VocoderChannel(KernelSet inKernels)
    : mKernels(&KernelsOf(inKernels)),
      mInFifo(kFrameSize),
      mOutFifo(kFrameSize),
      mAnaSpectrum(AllocateFftwComplex(kNumBins)),
      mLastPhase(kNumBins),
      mOutputAccum(kAccumSize),
      mAnaFreq(kFrameSize),
      mAnaMagn(kFrameSize),
      mSynFreq(kFrameSize),
      mSynMagn(kFrameSize),
      mFftIn(AllocateFftwReal(kFrameSize)),
      mSumPhase(kNumBins),
      mSynSpectrum(AllocateFftwComplex(kNumBins)),
      mFftOut(AllocateFftwReal(kFrameSize)),
      mAnaPlan(PlanR2C(kFrameSize, mFftIn.get(), mAnaSpectrum.get())),
      mSynPlan(PlanC2R(kFrameSize, mSynSpectrum.get(), mFftOut.get()))
{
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
        windowed[i] = LimitForTransform(fifo[i]) * inHannWindow[i];
    fftwf_execute(mAnaPlan.get());

    const AnalyseArgs analyse = {reinterpret_cast<const float*>(mAnaSpectrum.get()),
                                 mLastPhase.data(),
                                 mAnaMagn.data(),
                                 mAnaFreq.data(),
                                 inSettings.mBinHz,
                                 inSettings.mPhaseStep,
                                 static_cast<double>(inSettings.mOverlapFactor)};
    // The three kernels run in sequence, each reading the previous one's output arrays; mLastPhase
    // and mSumPhase carry phase from frame to frame.
    mKernels->mAnalyse(&analyse);
    const MapGroovesArgs map = {inSettings.mGrooves, mAnaMagn.data(), mAnaFreq.data(),
                                mSynMagn.data(), mSynFreq.data()};
    mKernels->mMapGrooves(&map);
    float* synthesis = reinterpret_cast<float*>(mSynSpectrum.get());
    const SynthesiseArgs synthesise = {mSynFreq.data(),
                                       mSynMagn.data(),
                                       mSumPhase.data(),
                                       synthesis,
                                       inSettings.mBinHz,
                                       inSettings.mPhaseStep,
                                       static_cast<double>(inSettings.mOverlapFactor)};
    mKernels->mSynthesise(&synthesise);
    // The synthesis kernel writes only bins 1 to 511, so the DC bin is set to zero here and the
    // Nyquist bin is filled below.
    synthesis[0] = 0.0f;
    synthesis[1] = 0.0f;
    // The Nyquist bin keeps the analysis value's real part.
    synthesis[2 * (kNumBins - 1)] = mAnaSpectrum.get()[kNumBins - 1][0];
    // The spectrum of a real signal has no imaginary part at the Nyquist bin.
    synthesis[2 * (kNumBins - 1) + 1] = 0.0f;

    fftwf_execute(mSynPlan.get());
    OverlapAddAndOutput(inSettings, inHannWindow);
}

void VocoderChannel::OverlapAddAndOutput(const VocoderFrameSettings& inSettings,
                                         const float* inHannWindow)
{
    // With overlap 4, hop is 256 and lat is 768, so each frame takes 256 new samples at positions
    // 768 to 1023.
    const int hop = kFrameSize / inSettings.mOverlapFactor;
    const int lat = kFrameSize - hop;
    const float wetGain = inSettings.mWetGain;
    const float dryFactor = inSettings.mDryFactor;
    const float* __restrict resynthesis = mFftOut.get();
    const float* __restrict window = inHannWindow;
    float* __restrict accum = mOutputAccum.data();
    float* __restrict fifo = mInFifo.data();
    float* __restrict out = mOutFifo.data();

    // The whole windowed frame is added to the accumulator, but only its first hop is complete and
    // can be output.
    for (int i = 0; i < kFrameSize; ++i)
        accum[i] = wetGain * resynthesis[i] * window[i] + accum[i];

    // Dry at half of 1.2 "Dry Out Lvl" plus wet, clipped to -1..+1; NaN
    // would pass the clip unchanged, but none can reach it.
    for (int i = 0; i < hop; ++i)
    {
        // When "Dry Out Lvl" is 5/6, dryFactor is 1.0, so the dry sample enters at half level;
        // fifo[i] holds the oldest part of the frame.
        const float sum = dryFactor * fifo[i] * 0.5f + accum[i];
        const float belowTop = 1.0f < sum ? 1.0f : sum;
        out[i] = -1.0f > belowTop ? -1.0f : belowTop;
    }

    // Both moves overlap; memmove reads each entry before it is overwritten.
    std::memmove(accum, accum + hop, kFrameSize * sizeof(float));
    // Only lat entries move, so positions lat to 1023 keep stale samples until the caller writes
    // the next hop there.
    std::memmove(fifo, fifo + hop, lat * sizeof(float));
}
