// Test signals made on the fly, so a render needs no input file: one mono
// channel at half scale (an impulse at full scale), reproducible run to run.
#pragma once

#include "AudioSourceBase.h"

#include <cstdint>
#include <string>

namespace vsthost
{

class SignalGenerator : public AudioSourceBase
{
public:
    enum class Kind
    {
        Noise,
        Sine,
        Sweep,
        Impulse
    };

    SignalGenerator(Kind inKind, long long inFrames, int inSampleRate);

    // "noise", "sine", "sweep" or "impulse".
    static bool parseKind(const std::string& inName, Kind& outKind);

    int channels() const override { return 1; }
    int sampleRate() const override { return mSampleRate; }
    long long frames() const override { return mFrames; }
    long long read(float* outInterleaved, long long inFrames) override;

    static constexpr double kLevel = 0.5;
    static constexpr double kSineHz = 440.0;
    static constexpr double kSweepStartHz = 20.0;
    static constexpr double kSweepEndHz = 20000.0;

private:
    float sampleAt(long long inFrame);

    Kind mKind;
    long long mFrames;
    int mSampleRate;
    long long mPosition = 0;
    uint32_t mNoiseState = 0x12345678u;
    double mSweepEndHz;
};

} // namespace vsthost
