// Pieces several checks share.
#pragma once

#include "AudioBuffers.h"
#include "Check.h"
#include "Instance.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace validate
{

// Makes an instance of the plug-in at inPath; on failure records it in
// ioOutcome and answers null.
std::unique_ptr<Instance> newInstance(const std::string& inPath, Outcome& ioOutcome);
// The same, prepared for inSampleRate and blocks of inBlockSize and resumed,
// as a host has it before the first audio.
std::unique_ptr<Instance> newRunningInstance(const std::string& inPath, double inSampleRate,
                                             int inBlockSize, Outcome& ioOutcome);

// Output below this magnitude counts as silence (-120 dBFS).
constexpr float kSilence = 1e-6f;
// Time a plug-in may take, beyond its reported latency and tail, to fall
// silent after its input did: overlapping frames, and recursive filters
// ringing down to -120 dB (a low band at a high rate takes long).
constexpr int kSettleMinimumFrames = 8192;
constexpr double kSettleSeconds = 0.5;

// How long after the input falls silent the output must be silent.
long settleFrames(Instance& ioInstance, double inSampleRate, int inBlockSize);

// A 64-byte text buffer for one of the plug-in's text replies, with canary
// bytes behind it. The buffer starts filled with a known pattern so that an
// untouched reply can be recognised.
class TextProbe
{
public:
    static constexpr int kSize = 64;
    TextProbe();
    char* buffer() { return mBytes; }
    // The plug-in left the buffer exactly as it was.
    bool untouched() const;
    // Empty when the reply is a terminated text of fewer than inLimit bytes
    // and nothing was written past the buffer; else what is wrong.
    std::string fault(int inLimit) const;
    std::string text() const;

private:
    char mBytes[2 * kSize];
};

// Reads one text reply (effGetParamName, effGetProgramName, ...) and returns
// it, recording faults under inWhat in ioOutcome.
std::string probeText(Instance& ioInstance, VstInt32 inOpcode, VstInt32 inIndex, int inLimit,
                      const std::string& inWhat, Outcome& ioOutcome);

// Drives one instance through the same sequence of blocks, parameter
// changes and program switches every time: two runs with the same seed give
// the same output when nothing but the instance is involved.
class ScriptedRun
{
public:
    ScriptedRun(Instance& ioInstance, unsigned inSeed);
    // One block; answers false once the script is over.
    bool step();
    const std::vector<float>& output() const { return mRecord; }
    const std::string& fault() const { return mFault; }
    static constexpr int kBlock = 256;
    static constexpr int kBlocks = 160;

private:
    Instance& mInstance;
    std::mt19937 mRandom;
    AudioBuffers mIn;
    AudioBuffers mOut;
    int mBlock = 0;
    std::vector<float> mRecord;
    std::string mFault;
};

// Where two recorded outputs first differ, or -1.
long firstDifference(const std::vector<float>& inA, const std::vector<float>& inB);

std::string baseName(const std::string& inPath);

} // namespace validate
