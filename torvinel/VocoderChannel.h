// One channel of the phase vocoder: the frame FIFOs, the spectra, the phase
// memories and the two transform plans, and the frame that turns the newest
// 1024 input samples into the next hop of output. A plain class: no host, no
// threads; everything is allocated in the constructor.
#pragma once

#include "FftwMemory.h"
#include "FftwPlanner.h"
#include "ParameterLaws.h"
#include "VocoderKernels.h"

#include <vector>

// What a frame needs besides the channel's own memory; the same for both
// channels of one frame.
struct VocoderFrameSettings
{
    int mOverlapFactor;            // 2, 4, 8 or 16
    double mBinHz;                 // bin spacing in hertz
    double mPhaseStep;             // phase advance in one hop of a sinusoid at bin 1's centre
    const GrooveSources* mGrooves; // ratios, gains and source bins of the grooves
    float mWetGain;                // "Wet Out Lvl" factor already scaled for the overlap-add
    float mDryFactor;              // 1.2 times "Dry Out Lvl"
};

class VocoderChannel
{
public:
    // Throws std::bad_alloc when memory or a plan cannot be had. The frame's
    // loops run in inKernels' form (each gives the same output bit for bit).
    explicit VocoderChannel(KernelSet inKernels = BestKernelSet());

    VocoderChannel(const VocoderChannel&) = delete;
    VocoderChannel& operator=(const VocoderChannel&) = delete;

    // Which form of the frame's loops runs from the next frame on.
    void UseKernels(KernelSet inKernels) { mKernels = &KernelsOf(inKernels); }
    const VocoderKernels& Kernels() const { return *mKernels; }

    // Zeroes everything a frame reads before it writes it.
    void Clear();

    // New input goes to positions lat..1023; the output of the next hop
    // samples waits at 0..hop - 1.
    float* InFifo() { return mInFifo.data(); }
    const float* OutFifo() const { return mOutFifo.data(); }

    // Analyses the collected frame, maps it through the grooves, resynthesises
    // and overlap-adds it, writes the next hop of output (dry plus wet,
    // clipped to -1..+1) and moves the FIFO and the accumulator on by a hop.
    void Frame(const VocoderFrameSettings& inSettings, const float* inHannWindow);

private:
    void OverlapAddAndOutput(const VocoderFrameSettings& inSettings, const float* inHannWindow);

    const VocoderKernels* mKernels;
    std::vector<float> mInFifo;
    std::vector<float> mOutFifo;
    FftwComplexBuffer mAnaSpectrum;
    std::vector<float> mLastPhase;
    // Twice a frame long: the shift by a hop reads the zeros above 1024.
    std::vector<float> mOutputAccum;
    std::vector<float> mAnaFreq;
    std::vector<float> mAnaMagn;
    std::vector<float> mSynFreq;
    std::vector<float> mSynMagn;
    FftwRealBuffer mFftIn;
    std::vector<float> mSumPhase;
    FftwComplexBuffer mSynSpectrum;
    FftwRealBuffer mFftOut;
    FftwPlan mAnaPlan;
    FftwPlan mSynPlan;
};
