// A minimal host for driving the effect class directly: it answers the
// version question and counts what the effect tells it.
#pragma once

#include "BaseDLL.h"
#include "ParameterLaws.h"

#include <atomic>
#include <memory>
#include <vector>

namespace torvineltest
{

inline std::atomic<int> gIoChangedCount{0};

inline VstIntPtr HostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    if (opcode == audioMasterIOChanged)
        ++gIoChangedCount;
    return opcode == audioMasterVersion ? 2400 : 0;
}

inline std::unique_ptr<BaseDLL> MakeEffect()
{
    return std::make_unique<BaseDLL>(HostCallback);
}

struct Stereo
{
    std::vector<float> mLeft;
    std::vector<float> mRight;
};

// Runs both channels through the effect in blocks of inBlock frames (the last
// one shorter) and returns the output.
inline Stereo Render(BaseDLL& inEffect, const Stereo& inInput, size_t inBlock)
{
    Stereo out{std::vector<float>(inInput.mLeft.size()), std::vector<float>(inInput.mRight.size())};
    std::vector<float> left(inInput.mLeft), right(inInput.mRight);
    for (size_t start = 0; start < left.size(); start += inBlock)
    {
        const size_t count = std::min(inBlock, left.size() - start);
        float* ins[2] = {left.data() + start, right.data() + start};
        float* outs[2] = {out.mLeft.data() + start, out.mRight.data() + start};
        inEffect.processReplacing(ins, outs, static_cast<VstInt32>(count));
    }
    return out;
}

inline Stereo Silence(size_t inFrames)
{
    return Stereo{std::vector<float>(inFrames), std::vector<float>(inFrames)};
}

} // namespace torvineltest
