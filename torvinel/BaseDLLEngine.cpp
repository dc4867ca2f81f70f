// The audio path: input copies, the frame FIFOs and the frames themselves.
// Nothing here allocates, locks or calls the system.
#include "BaseDLL.h"
#include "FiniteSamples.h"
#include "MathConstants.h"
#include "ParameterLaws.h"
#include "SampleRates.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void BaseDLL::processReplacing(float** inInputs, float** outOutputs, VstInt32 inSampleFrames)
{
    // Copies first, so that the host may pass the same buffers for input and
    // output; a block longer than the copies goes in pieces.
    int64_t done = 0;
    while (done < inSampleFrames)
    {
        const int64_t count = std::min<int64_t>(inSampleFrames - done, mInputCopyLength);
        CopyFinite(inInputs[0] + done, mInputCopy[0].get(), count);
        CopyFinite(inInputs[1] + done, mInputCopy[1].get(), count);
        float* copies[2] = {mInputCopy[0].get(), mInputCopy[1].get()};
        float* outs[2] = {outOutputs[0] + done, outOutputs[1] + done};
        ProcessBlock(copies, outs, count);
        done += count;
    }
}

void BaseDLL::ProcessBlock(float** inInputs, float** outOutputs, int64_t inSampleFrames)
{
    if (inSampleFrames <= 0)
        return;
    mDeferReconfigure = true;
    Reconfigure();

    // At an unsupported rate the grooves glide at the true rate over 44100
    // times the speed.
    const float rate = ValidSampleRate(sampleRate);
    const int overlap = mOverlapFactor;
    const int hop = kFrameSize / overlap;
    const int lat = kFrameSize - hop;
    const double binHz = static_cast<double>(rate) * (1.0 / kFrameSize);
    const double phaseStep = (1.0 / kFrameSize) * (static_cast<double>(kTwoPi) * hop);
    const float dt = static_cast<float>(hop) / rate;

    if (mFifoPos == 0)
        mFifoPos = lat;
    int64_t j = 0;
    while (j < inSampleFrames)
    {
        // Up to the end of the frame being collected, sample for sample the
        // same as one at a time: new input in at the top, output from the
        // bottom hop of the output FIFO.
        const int64_t pos = mFifoPos;
        const int64_t count = std::min<int64_t>(inSampleFrames - j, kFrameSize - pos);
        for (int c = 0; c < 2; ++c)
        {
            std::memcpy(mChannels[c].InFifo() + pos, inInputs[c] + j, count * sizeof(float));
            std::memcpy(outOutputs[c] + j, mChannels[c].OutFifo() + (pos - lat),
                        count * sizeof(float));
        }
        j += count;
        mFifoPos = pos + count;
        if (mFifoPos < kFrameSize)
            continue;

        // Both channels use the same grooves for this frame.
        UpdateGrooves(dt);
        mFifoPos = lat;
        const int grooves = GetNumGrooves();
        VocoderFrameSettings settings;
        settings.mOverlapFactor = overlap;
        settings.mBinHz = binHz;
        settings.mPhaseStep = phaseStep;
        mGrooves.mNumGrooves = grooves;
        mChannels[0].Kernels().mFillSources(&mGrooves);
        settings.mGrooves = &mGrooves;
        // The resynthesis is unscaled and overlapped ov times under two Hann
        // windows; the groove sum grows with the square root of its count.
        constexpr int kHalfFrame = kFrameSize / 2;
        settings.mWetGain = (LevelGainOf(Param(kWetOutLvl)) + 0.0f) /
                            static_cast<float>(kHalfFrame * overlap) * 2.0f /
                            std::sqrt(static_cast<float>(grooves));
        settings.mDryFactor = LevelGainOf(Param(kDryOutLvl)) + 0.0f;
        mChannels[0].Frame(settings, mHannWindow.data());
        mChannels[1].Frame(settings, mHannWindow.data());
    }
}

void BaseDLL::UseKernels(KernelSet inKernels)
{
    mChannels[0].UseKernels(inKernels);
    mChannels[1].UseKernels(inKernels);
}
