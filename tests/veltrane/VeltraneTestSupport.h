#pragma once

#include "BaseDLL.h"
#include "TestNoise.h"

#include <cmath>
#include <vector>

// A stereo signal and what the effect makes of it.
struct Stereo
{
    std::vector<float> mLeft;
    std::vector<float> mRight;
};

inline std::vector<float> Sine(double inHz, double inRate, size_t inLength, float inAmp = 0.5f)
{
    std::vector<float> out(inLength);
    for (size_t i = 0; i < inLength; ++i)
        out[i] = inAmp * static_cast<float>(std::sin(2.0 * M_PI * inHz * i / inRate));
    return out;
}

using brxtest::Noise;

// Runs inLeft and inRight through the effect in host buffers of inChunk
// samples (or of the sizes in inChunks, cycled, when given).
inline Stereo RunEffect(BaseDLL& ioEffect, const std::vector<float>& inLeft,
                        const std::vector<float>& inRight, int inChunk = 512,
                        const std::vector<int>& inChunks = {})
{
    Stereo out;
    out.mLeft.resize(inLeft.size());
    out.mRight.resize(inRight.size());
    std::vector<float> inL(inLeft), inR(inRight);
    size_t done = 0;
    size_t next = 0;
    while (done < inLeft.size())
    {
        int chunk = inChunks.empty() ? inChunk : inChunks[next++ % inChunks.size()];
        if (static_cast<size_t>(chunk) > inLeft.size() - done)
            chunk = static_cast<int>(inLeft.size() - done);
        float* inputs[2] = {inL.data() + done, inR.data() + done};
        float* outputs[2] = {out.mLeft.data() + done, out.mRight.data() + done};
        ioEffect.processReplacing(inputs, outputs, chunk);
        done += static_cast<size_t>(chunk);
    }
    return out;
}

inline double Rms(const std::vector<float>& inSignal, size_t inFrom, size_t inTo)
{
    double sum = 0.0;
    for (size_t i = inFrom; i < inTo; ++i)
        sum += static_cast<double>(inSignal[i]) * inSignal[i];
    return std::sqrt(sum / static_cast<double>(inTo - inFrom));
}

// The frequency of a pitch in semitones above 65.406395 Hz.
inline double PitchToHz(double inPitch)
{
    return 65.406395 * std::pow(2.0, inPitch / 12.0);
}
