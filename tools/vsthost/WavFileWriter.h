// Writes interleaved frames into a 32-bit float WAV file.
#pragma once

#include <sndfile.h>

#include <string>

namespace vsthost
{

class WavFileWriter
{
public:
    WavFileWriter() = default;
    ~WavFileWriter();

    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    bool open(const std::string& inPath, int inChannels, int inSampleRate, std::string& outError);
    bool write(const float* inInterleaved, long long inFrames);
    // Finishes the header; answers false when the file could not be completed.
    bool close();

private:
    SNDFILE* mFile = nullptr;
};

} // namespace vsthost
