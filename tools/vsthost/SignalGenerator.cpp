/*
 * Produces mono test signals for a fixed number of frames. read moves mPosition forward and asks
 * sampleAt for each frame. sampleAt computes sine and sweep from the frame's time and the impulse
 * from the frame index. Noise comes from a state that advances on every call, so only sequential
 * reads repeat it.
 */
#include "SignalGenerator.h"

#include <algorithm>
#include <cmath>

namespace vsthost
{

namespace
{
constexpr double kTwoPi = 6.283185307179586476925286766559;
}

// Frames are clamped to at least 0 and the rate to at least 1, so dividing by the rate is always
// defined. At 22050 Hz the sweep end becomes 0.45 × 22050 = 9922.5 Hz.
SignalGenerator::SignalGenerator(Kind inKind, long long inFrames, int inSampleRate)
    : mKind(inKind), mFrames(std::max(0LL, inFrames)), mSampleRate(std::max(1, inSampleRate))
{
    // Keep the sweep's end below Nyquist at low rates.
    mSweepEndHz = std::min(kSweepEndHz, 0.45 * mSampleRate);
}

bool SignalGenerator::parseKind(const std::string& inName, Kind& outKind)
{
    if (inName == "noise")
        outKind = Kind::Noise;
    else if (inName == "sine")
        outKind = Kind::Sine;
    else if (inName == "sweep")
        outKind = Kind::Sweep;
    else if (inName == "impulse")
        outKind = Kind::Impulse;
    else
        return false;
    return true;
}

float SignalGenerator::sampleAt(long long inFrame)
{
    const double t = static_cast<double>(inFrame) / mSampleRate;
    switch (mKind)
    {
    case Kind::Noise:
    {
        // xorshift32: white, cheap and the same on every run.
        mNoiseState ^= mNoiseState << 13;
        mNoiseState ^= mNoiseState >> 17;
        mNoiseState ^= mNoiseState << 5;
        // Dividing the 32-bit state by 2^32 gives a value in [0, 1), which is then mapped to
        // -kLevel..kLevel.
        const double unit = mNoiseState / 4294967296.0; // 0..1
        return static_cast<float>(kLevel * (2.0 * unit - 1.0));
    }
    case Kind::Sine:
        return static_cast<float>(kLevel * std::sin(kTwoPi * kSineHz * t));
    case Kind::Sweep:
    {
        // Exponential: equal time per octave, as sweeps are heard.
        const double duration = std::max(1.0, static_cast<double>(mFrames)) / mSampleRate;
        // The frequency kSweepStartHz·e^(rate·t) starts at 20 Hz and reaches mSweepEndHz at t =
        // duration. The phase is 2π times its integral.
        const double rate = std::log(mSweepEndHz / kSweepStartHz) / duration;
        const double phase = kTwoPi * kSweepStartHz * (std::exp(rate * t) - 1.0) / rate;
        return static_cast<float>(kLevel * std::sin(phase));
    }
    case Kind::Impulse:
        return inFrame == 0 ? 1.0f : 0.0f;
    }
    return 0.0f;
}

long long SignalGenerator::read(float* outInterleaved, long long inFrames)
{
    // With 1000 frames and the position at 900, asking for 256 gives 100. At or past the end it
    // gives 0.
    const long long count = std::max(0LL, std::min(inFrames, mFrames - mPosition));
    for (long long i = 0; i < count; ++i)
        outInterleaved[i] = sampleAt(mPosition + i);
    mPosition += count;
    return count;
}

} // namespace vsthost
