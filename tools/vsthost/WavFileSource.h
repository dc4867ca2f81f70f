// An audio file read through libsndfile (WAV, and whatever else it reads).
#pragma once

#include "AudioSourceBase.h"

#include <sndfile.h>

#include <string>

namespace vsthost
{

class WavFileSource : public AudioSourceBase
{
public:
    WavFileSource() = default;
    ~WavFileSource() override;

    WavFileSource(const WavFileSource&) = delete;
    WavFileSource& operator=(const WavFileSource&) = delete;

    bool open(const std::string& inPath, std::string& outError);

    int channels() const override { return mInfo.channels; }
    int sampleRate() const override { return mInfo.samplerate; }
    long long frames() const override { return mInfo.frames; }
    long long read(float* outInterleaved, long long inFrames) override;

    // The frames a WAV file's header announces when the file holds fewer
    // (its data was cut off; frames() counts only those present), else -1.
    long long announcedFramesWhenCut() const { return mAnnouncedFrames; }

private:
    SNDFILE* mFile = nullptr;
    SF_INFO mInfo{};
    long long mAnnouncedFrames = -1;
};

} // namespace vsthost
