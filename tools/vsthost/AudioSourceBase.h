// Where the render command's input comes from: a file or a generator.
#pragma once

namespace vsthost
{

class AudioSourceBase
{
public:
    virtual ~AudioSourceBase() = default;
    virtual int channels() const = 0;
    virtual int sampleRate() const = 0;
    virtual long long frames() const = 0;
    // Writes up to inFrames interleaved frames; answers how many it wrote,
    // fewer only at the end.
    virtual long long read(float* outInterleaved, long long inFrames) = 0;
};

} // namespace vsthost
