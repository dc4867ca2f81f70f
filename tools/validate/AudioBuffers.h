// Audio buffers as a careful host hands them over: each channel sits between
// guard zones, outputs are prefilled with a marker, and after the call the
// validator can tell whether the plug-in wrote outside its block, left
// samples unwritten, or produced non-finite or subnormal values.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace validate
{

class AudioBuffers
{
public:
    // inMisalign shifts each channel's start by that many floats from a
    // 64-byte boundary, so plug-ins that assume aligned buffers show it.
    AudioBuffers(int inChannels, int inMaxFrames, int inMisalign = 0);

    float** pointers() { return mPointers.data(); }
    float* channel(int inChannel) { return mPointers[static_cast<size_t>(inChannel)]; }
    int channels() const { return static_cast<int>(mPointers.size()); }

    // Sets the first inFrames samples of every channel.
    void fillSilence(int inFrames);
    void fillNoise(int inFrames, std::mt19937& ioRandom, float inLevel = 0.5f);
    void fillValue(int inFrames, float inValue);
    // Before a call that writes the buffers: every sample of every channel
    // gets the marker (a NaN no plug-in computes).
    void prefillMarker();

    // Everything found wrong since construction or the last clearFaults,
    // checking the guards and the first inFrames samples. Empty when fine.
    // inExpectWritten: every sample of the block must differ from the
    // marker, and every sample past it must still hold it.
    // inExpectClean: every sample finite and not subnormal.
    std::string inspect(int inFrames, bool inExpectWritten, bool inExpectClean);
    // The guards are intact (nothing written before or after any channel).
    std::string inspectGuards();

    // Largest magnitude among the first inFrames samples of every channel
    // (non-finite samples count as infinite).
    float peak(int inFrames) const;
    // Position of the last sample louder than inThreshold in the first
    // inFrames samples of all channels, or -1.
    int lastAbove(int inFrames, float inThreshold) const;

private:
    static constexpr int kGuard = 64;
    int mMaxFrames;
    std::vector<std::vector<float>> mStorage;
    std::vector<float*> mPointers;
    std::vector<size_t> mOffsets;
};

// True for a float whose bits are the marker.
bool isMarker(float inValue);

} // namespace validate
