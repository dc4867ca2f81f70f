/*
 * Each channel sits inside a larger vector whose spare floats hold the guard pattern. The
 * channel's start is moved to a 64-byte boundary, plus an optional shift, and each start offset is
 * kept so the guards before and after the channel can be checked again later. The fill methods
 * write only through the channel pointers, so a guard changes only when the plug-in writes outside
 * its channel. Per call the order is: fill the inputs, prefillMarker the outputs, process, then
 * inspect with the same frame count. Each inspection returns the first problem it meets as text,
 * or an empty string.
 */
#include "AudioBuffers.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace validate
{

namespace
{

constexpr uint32_t kMarkerBits = 0x7fa5c3e1; // a signalling NaN
constexpr uint32_t kGuardBits = 0xffb7a9d3;  // another one

float fromBits(uint32_t inBits)
{
    float f;
    std::memcpy(&f, &inBits, sizeof(f));
    return f;
}

uint32_t toBits(float inValue)
{
    uint32_t bits;
    std::memcpy(&bits, &inValue, sizeof(bits));
    return bits;
}

} // namespace

bool isMarker(float inValue)
{
    return toBits(inValue) == kMarkerBits;
}

AudioBuffers::AudioBuffers(int inChannels, int inMaxFrames, int inMisalign)
    : mMaxFrames(inMaxFrames)
{
    const size_t count = static_cast<size_t>(inChannels > 0 ? inChannels : 0);
    mStorage.resize(count);
    // A plug-in without inputs still gets a valid (empty) channel array.
    mPointers.reserve(count + 1);
    mPointers.resize(count);
    mOffsets.resize(count);
    for (size_t c = 0; c < count; ++c)
    {
        // Room for the guards and for moving the start to a 64-byte boundary.
        auto& store = mStorage[c];
        // The size covers the frames, both guards and 32 spare floats. For 512 frames that is 512
        // + 128 + 32 = 672 floats. Alignment moves the start by at most 15 floats and the shift
        // adds at most 7, so at least 64 guard floats stay before the channel and at least 74
        // after it.
        store.assign(static_cast<size_t>(inMaxFrames) + 2 * kGuard + 32, fromBits(kGuardBits));
        const uintptr_t address = reinterpret_cast<uintptr_t>(store.data() + kGuard);
        // Counts the floats from just past the leading guard up to the next 64-byte boundary. An
        // address 16 bytes past a boundary needs (64 - 16) / 4 = 12 floats; an address already on
        // a boundary needs 0.
        const size_t toBoundary = ((64 - address % 64) % 64) / sizeof(float);
        // The shift is taken modulo 8, so inMisalign 9 moves the start by one float, the same as
        // 1.
        mOffsets[c] = kGuard + toBoundary + static_cast<size_t>(inMisalign % 8);
        mPointers[c] = store.data() + mOffsets[c];
        // Only the channel's own frames are zeroed; every float outside them keeps the guard
        // pattern that inspectGuards compares against.
        for (int i = 0; i < inMaxFrames; ++i)
            mPointers[c][i] = 0.0f;
    }
}

void AudioBuffers::fillSilence(int inFrames)
{
    fillValue(inFrames, 0.0f);
}

// Writes the first inFrames samples of each channel and nothing past them, so inFrames must not
// exceed the size the buffers were built with.
void AudioBuffers::fillValue(int inFrames, float inValue)
{
    for (float* p : mPointers)
        for (int i = 0; i < inFrames; ++i)
            p[i] = inValue;
}

void AudioBuffers::fillNoise(int inFrames, std::mt19937& ioRandom, float inLevel)
{
    std::uniform_real_distribution<float> noise(-inLevel, inLevel);
    for (float* p : mPointers)
        for (int i = 0; i < inFrames; ++i)
            p[i] = noise(ioRandom);
}

void AudioBuffers::prefillMarker()
{
    // Covers all mMaxFrames samples, not just the next block, so inspect can also see writes past
    // a shorter block.
    fillValue(mMaxFrames, fromBits(kMarkerBits));
}

std::string AudioBuffers::inspectGuards()
{
    for (size_t c = 0; c < mStorage.size(); ++c)
    {
        const auto& store = mStorage[c];
        // The leading guard is every float before the channel's start offset, including the
        // alignment and shift gap.
        for (size_t i = 0; i < mOffsets[c]; ++i)
            if (toBits(store[i]) != kGuardBits)
                return "channel " + std::to_string(c) + " written before its start";
        // The trailing guard starts right after the last of the mMaxFrames samples and runs to the
        // end of the storage.
        for (size_t i = mOffsets[c] + static_cast<size_t>(mMaxFrames); i < store.size(); ++i)
            if (toBits(store[i]) != kGuardBits)
                return "channel " + std::to_string(c) + " written past the end of the buffer";
    }
    return {};
}

std::string AudioBuffers::inspect(int inFrames, bool inExpectWritten, bool inExpectClean)
{
    std::string guards = inspectGuards();
    if (!guards.empty())
        return guards;
    for (size_t c = 0; c < mPointers.size(); ++c)
    {
        const float* p = mPointers[c];
        for (int i = 0; i < inFrames; ++i)
        {
            const char* fault = nullptr;
            // The marker test comes first, so an unwritten sample is reported as not written
            // before any finiteness or subnormal test.
            if (inExpectWritten && isMarker(p[i]))
                fault = " not written";
            else if (inExpectClean && !std::isfinite(p[i]))
                fault = " not finite";
            else if (inExpectClean && std::fpclassify(p[i]) == FP_SUBNORMAL)
                fault = " subnormal";
            if (fault)
                return "channel " + std::to_string(c) + " sample " + std::to_string(i) + fault;
        }
        // Past the block, up to the buffer's end: nothing may be written.
        if (inExpectWritten)
            for (int i = inFrames; i < mMaxFrames; ++i)
                if (!isMarker(p[i]))
                    return "channel " + std::to_string(c) + " written past the block's " +
                           std::to_string(inFrames) + " samples";
    }
    return {};
}

float AudioBuffers::peak(int inFrames) const
{
    float peak = 0.0f;
    for (const float* p : mPointers)
        for (int i = 0; i < inFrames; ++i)
        {
            // When a sample is not finite, the method returns infinity at once, whatever peak it
            // has found so far.
            const float a = std::fabs(p[i]);
            if (!std::isfinite(p[i]))
                return INFINITY;
            if (a > peak)
                peak = a;
        }
    return peak;
}

int AudioBuffers::lastAbove(int inFrames, float inThreshold) const
{
    // The scan goes down from the block's end and stops at the current best, so later channels
    // only look above it. If channel 0 is loud up to sample 100, channel 1 is scanned only from
    // inFrames - 1 down to 101. The negated comparison makes a NaN count as loud.
    int last = -1;
    for (const float* p : mPointers)
        for (int i = inFrames - 1; i > last; --i)
            if (!(std::fabs(p[i]) <= inThreshold))
            {
                last = i;
                break;
            }
    return last;
}

} // namespace validate
