/*
 * Helpers the checks share: making instances and preparing them, the time a plug-in gets to fall
 * silent, the guarded text buffer for text replies, the scripted run used to compare outputs, and
 * comparison of recorded outputs. ScriptedRun and firstDifference work together: two runs with the
 * same seed record output that firstDifference compares bit for bit.
 */
#include "CheckSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace validate
{

std::unique_ptr<Instance> newInstance(const std::string& inPath, Outcome& ioOutcome)
{
    std::string error;
    auto instance = Instance::create(inPath, &error);
    if (!instance)
        ioOutcome.fail(error);
    return instance;
}

std::unique_ptr<Instance> newRunningInstance(const std::string& inPath, double inSampleRate,
                                             int inBlockSize, Outcome& ioOutcome)
{
    auto instance = newInstance(inPath, ioOutcome);
    if (instance)
    {
        instance->prepare(inSampleRate, inBlockSize);
        instance->resume();
    }
    return instance;
}

long settleFrames(Instance& ioInstance, double inSampleRate, int inBlockSize)
{
    // A negative latency counts as zero.
    const long latency = ioInstance.latency() > 0 ? ioInstance.latency() : 0;
    // At 44100 Hz the half second is 22050 frames, above the 8192 minimum; with no latency or tail
    // and blocks of 512 the result is 22562. At 8000 Hz the half second is only 4000, so the
    // minimum applies and the result is 8704.
    const long allowance =
        std::max<long>(kSettleMinimumFrames, std::lround(kSettleSeconds * inSampleRate));
    return latency + ioInstance.tail() + allowance + inBlockSize;
}

TextProbe::TextProbe()
{
    // Fills both halves, the reply area and the canary behind it, with the known pattern.
    for (int i = 0; i < 2 * kSize; ++i)
        mBytes[i] = static_cast<char>(0xA5 ^ (i & 0x3f));
}

bool TextProbe::untouched() const
{
    for (int i = 0; i < 2 * kSize; ++i)
        if (mBytes[i] != static_cast<char>(0xA5 ^ (i & 0x3f)))
            return false;
    return true;
}

std::string TextProbe::fault(int inLimit) const
{
    // The canary half is checked first, so an overrun is reported even when the text itself looks
    // valid.
    for (int i = kSize; i < 2 * kSize; ++i)
        if (mBytes[i] != static_cast<char>(0xA5 ^ (i & 0x3f)))
            return "wrote past the end of a " + std::to_string(kSize) + "-byte buffer";
    const void* end = std::memchr(mBytes, 0, kSize);
    if (!end)
        return "no terminator within " + std::to_string(kSize) + " bytes";
    const long length = static_cast<const char*>(end) - mBytes;
    // With inLimit 24, a text of 23 characters passes and one of 24 fails, reported as a limit of
    // 23.
    if (length >= inLimit)
        return "text of " + std::to_string(length) + " characters, the limit is " +
               std::to_string(inLimit - 1) + " (\"" + text() + "\")";
    return {};
}

std::string TextProbe::text() const
{
    const void* end = std::memchr(mBytes, 0, kSize);
    // Without a terminator, exactly the 64 bytes of the reply area are taken, never the canary.
    return end ? std::string(mBytes) : std::string(mBytes, kSize);
}

std::string probeText(Instance& ioInstance, VstInt32 inOpcode, VstInt32 inIndex, int inLimit,
                      const std::string& inWhat, Outcome& ioOutcome)
{
    TextProbe probe;
    ioInstance.dispatch(inOpcode, inIndex, 0, probe.buffer());
    // A plug-in that does not answer is not a failure: the result is empty and nothing is
    // recorded.
    if (probe.untouched())
        return {};
    const std::string fault = probe.fault(inLimit);
    if (!fault.empty())
        ioOutcome.fail(inWhat + ": " + fault);
    // The text is returned even after a fault was recorded.
    return probe.text();
}

ScriptedRun::ScriptedRun(Instance& ioInstance, unsigned inSeed)
    : mInstance(ioInstance),
      mRandom(inSeed),
      mIn(ioInstance.numInputs(), kBlock),
      mOut(ioInstance.numOutputs(), kBlock)
{
    // Constructing a run prepares and resumes the instance, so callers need not do so first.
    mInstance.prepare(44100, kBlock);
    mInstance.resume();
}

bool ScriptedRun::step()
{
    if (mBlock >= kBlocks)
        return false;
    const int params = mInstance.numParams();
    // A random parameter changes at blocks 4, 12, 20 and every eighth block after.
    if (params > 0 && mBlock % 8 == 4)
    {
        std::uniform_int_distribution<int> index(0, params - 1);
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        mInstance.setParameter(index(mRandom), value(mRandom));
    }
    if (mInstance.numPrograms() > 1 && mBlock % 40 == 20)
        mInstance.setProgram((mBlock / 40) % mInstance.numPrograms());
    mIn.fillNoise(kBlock, mRandom);
    mOut.prefillMarker();
    mInstance.process(mIn.pointers(), mOut.pointers(), kBlock);
    // Only the first fault is kept.
    if (mFault.empty())
        mFault = mOut.inspect(kBlock, true, true);
    // Each block appends its channels one after another, so 160 blocks of 256 frames record 40960
    // samples per channel.
    for (int c = 0; c < mOut.channels(); ++c)
        mRecord.insert(mRecord.end(), mOut.channel(c), mOut.channel(c) + kBlock);
    ++mBlock;
    return true;
}

long firstDifference(const std::vector<float>& inA, const std::vector<float>& inB)
{
    const size_t n = inA.size() < inB.size() ? inA.size() : inB.size();
    // Bit for bit on purpose: -0 differs from 0, and one NaN from another.
    for (size_t i = 0; i < n; ++i)
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (std::memcmp(&inA[i], &inB[i], sizeof(float)) != 0)
            return static_cast<long>(i);
    // Equal prefixes of different length differ where the shorter ends: lengths 10 and 12 give 10.
    return inA.size() == inB.size() ? -1 : static_cast<long>(n);
}

std::string baseName(const std::string& inPath)
{
    const size_t slash = inPath.find_last_of('/');
    // No slash returns the whole path; a trailing slash returns an empty name.
    return slash == std::string::npos ? inPath : inPath.substr(slash + 1);
}

} // namespace validate
