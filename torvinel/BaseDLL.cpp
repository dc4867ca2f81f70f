// Construction, life cycle and reconfiguration of the effect.
#include "BaseDLL.h"

#include "GrooveLaws.h"
#include "MathConstants.h"
#include "ParameterLaws.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{

constexpr VstInt32 kUniqueId = 0x2D2D2DF8;
// Length of the input copies until the host announces its block size.
constexpr int kInitialInputCopyLength = 4192;
// Longer host blocks are processed in pieces, so a huge announced block size
// costs no more memory than this.
constexpr int kMaxInputCopyLength = 65536;

// Dry and wet both leave the effect one whole frame after they enter, at
// every render level: each sample waits for the frame that ends with it and
// then for the hops that move it down to the frame's bottom.
constexpr VstInt32 kLatency = kFrameSize;

} // namespace

BaseDLL::BaseDLL(audioMasterCallback inAudioMaster)
    : AudioEffectX(inAudioMaster, kNumPrograms, kNumParameters),
      mPrograms(new GrooveProgram[kNumPrograms]),
      mHannWindow(kFrameSize)
{
    mDeferReconfigure = true;
    for (auto& param : mParams)
        param = 0.0f;
    for (int p = 0; p < kNumPrograms; ++p)
        InitGrooveProgram(mPrograms[p]);

    // Deferred: the values only reach mParams (and "Render Level", new, tells
    // the host); the frame layout is derived right after.
    setProgram(0);
    mOverlapFactor = OverlapFactorOf(Param(kRenderLevel));
    mNumGrooves = GrooveCountOf(Param(kNumGrooves));

    setNumInputs(2);
    setNumOutputs(2);
    canProcessReplacing(true);
    setUniqueID(kUniqueId);
    noTail(true);

    ReplaceInputCopies(kInitialInputCopyLength);
    if (!mInputCopy[0])
        throw std::bad_alloc();

    // The periodic Hann window: 0 at 0, 1 at the middle.
    for (int i = 0; i < kFrameSize; ++i)
    {
        const float c = std::cos(static_cast<float>(i) * kTwoPi * (1.0f / kFrameSize));
        mHannWindow[i] = c * -0.5f + 0.5f;
    }

    // The first latency report and reset; parameter calls apply at once now.
    suspend();
}

BaseDLL::~BaseDLL() = default;

void BaseDLL::suspend()
{
    ResetEngine();
    mDeferReconfigure = false;
}

void BaseDLL::resume()
{
    mDeferReconfigure = true;
}

void BaseDLL::setBlockSize(VstInt32 inBlockSize)
{
    // A size of 0 or less announces no block at all; keep what we have.
    if (inBlockSize == blockSize || inBlockSize <= 0)
        return;
    blockSize = inBlockSize;
    ReplaceInputCopies(std::min(inBlockSize, kMaxInputCopyLength));
}

void BaseDLL::ReplaceInputCopies(int inLength)
{
    if (inLength == mInputCopyLength)
        return;
    std::unique_ptr<float[]> copies[2];
    for (auto& copy : copies)
    {
        copy.reset(new (std::nothrow) float[inLength]());
        // Without memory the old copies stay; longer blocks go in pieces.
        if (!copy)
            return;
    }
    mInputCopy[0] = std::move(copies[0]);
    mInputCopy[1] = std::move(copies[1]);
    mInputCopyLength = inLength;
}

void BaseDLL::Reconfigure()
{
    const int overlap = OverlapFactorOf(Param(kRenderLevel));
    if (overlap != mOverlapFactor)
    {
        mOverlapFactor = overlap;
        ResetEngine();
    }
    const int grooves = GrooveCountOf(Param(kNumGrooves));
    if (grooves != mNumGrooves)
    {
        mNumGrooves = grooves;
        ResetEngine();
    }
}

void BaseDLL::ResetEngine()
{
    setInitialDelay(kLatency);
    mGroovePhase = kResetGroovePhase;
    ClearBuffers();
    mFifoPos = 0;
}

void BaseDLL::ClearBuffers()
{
    for (auto& channel : mChannels)
        channel.Clear();
}
