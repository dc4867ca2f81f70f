// The audio path: input copies, the frame FIFOs and the frames themselves.
// Nothing here allocates, locks or calls the system.
#include "BaseDLL.h"
#include "ParameterLaws.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Rates at which the groove motion runs as set; any other rate counts as
// 44100, so its grooves glide at the true rate over 44100 times the speed.
constexpr int kSupportedRates[] = {11025, 22050, 32000, 44100,  48000,
                                   64000, 88200, 96000, 176400, 192000};

float SupportedSampleRate(float inRate)
{
    if (!(inRate >= 1.0f && inRate < 1.0e7f))
        return 44100.0f;
    const int whole = static_cast<int>(inRate);
    for (int rate : kSupportedRates)
        if (rate == whole)
            return inRate;
    return 44100.0f;
}

// A NaN or infinite input sample is heard as silence: one such sample would
// otherwise fill the phase memories with NaN until the next reset.
void CopyFinite(const float* inSource, float* outDest, int64_t inCount)
{
    for (int64_t i = 0; i < inCount; ++i)
    {
        const float x = inSource[i];
        outDest[i] = (x - x == 0.0f) ? x : 0.0f; // x - x is NaN exactly for NaN and infinities
    }
}

} // namespace

void BaseDLL::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    // Copies first, so that the host may pass the same buffers for input and
    // output; a block longer than the copies goes in pieces.
    int64_t done = 0;
    while (done < sampleFrames)
    {
        const int64_t count = std::min<int64_t>(sampleFrames - done, mInputCopyLength);
        CopyFinite(inputs[0] + done, mInputCopy[0].get(), count);
        CopyFinite(inputs[1] + done, mInputCopy[1].get(), count);
        float* copies[2] = {mInputCopy[0].get(), mInputCopy[1].get()};
        float* outs[2] = {outputs[0] + done, outputs[1] + done};
        ProcessBlock(copies, outs, count);
        done += count;
    }
}

void BaseDLL::ProcessBlock(float** inputs, float** outputs, int64_t sampleFrames)
{
    if (sampleFrames <= 0)
        return;
    mDeferReconfigure = true;
    Reconfigure();

    const float rate = SupportedSampleRate(sampleRate);
    const int overlap = mOverlapFactor;
    const int hop = kFrameSize / overlap;
    const int lat = kFrameSize - hop;
    const double binHz = static_cast<double>(rate) * 0.0009765625;
    const double phaseStep = 0.0009765625 * (6.2831854820251465 * hop);
    const float dt = static_cast<float>(hop) / rate;

    if (mFifoPos == 0)
        mFifoPos = lat;
    int64_t j = 0;
    while (j < sampleFrames)
    {
        // Up to the end of the frame being collected, sample for sample the
        // same as one at a time: new input in at the top, output from the
        // bottom hop of the output FIFO.
        const int64_t pos = mFifoPos;
        const int64_t count = std::min<int64_t>(sampleFrames - j, kFrameSize - pos);
        for (int c = 0; c < 2; ++c)
        {
            std::memcpy(mChannels[c].InFifo() + pos, inputs[c] + j, count * sizeof(float));
            std::memcpy(outputs[c] + j, mChannels[c].OutFifo() + (pos - lat),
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
        settings.mNumGrooves = grooves;
        settings.mGrooveRatio = mGrooveRatio;
        settings.mGrooveGain = mGrooveGain;
        // The resynthesis is unscaled and overlapped ov times under two Hann
        // windows; the groove sum grows with the square root of its count.
        settings.mWetGain = (1.2f * Param(kWetOutLvl) + 0.0f) / static_cast<float>(512 * overlap) *
                            2.0f / std::sqrt(static_cast<float>(grooves));
        settings.mDryFactor = 1.2f * Param(kDryOutLvl) + 0.0f;
        mChannels[0].Frame(settings, mHannWindow.data());
        mChannels[1].Frame(settings, mHannWindow.data());
    }
}
