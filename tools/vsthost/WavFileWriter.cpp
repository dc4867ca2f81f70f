/*
 * Streams interleaved float frames into a WAV file of 32-bit float samples through libsndfile.
 * open creates the file, write appends whole frames, and close or the destructor finishes it. A
 * write with no open file returns false.
 */
#include "WavFileWriter.h"

namespace vsthost
{

WavFileWriter::~WavFileWriter()
{
    close();
}

bool WavFileWriter::open(const std::string& inPath, int inChannels, int inSampleRate,
                         std::string& outError)
{
    // Reopening first finishes any file still open.
    close();
    SF_INFO info{};
    info.samplerate = inSampleRate;
    info.channels = inChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    mFile = sf_open(inPath.c_str(), SFM_WRITE, &info);
    if (!mFile)
    {
        outError = "cannot write the audio file " + inPath + ": " + sf_strerror(nullptr);
        return false;
    }
    return true;
}

bool WavFileWriter::write(const float* inInterleaved, long long inFrames)
{
    if (!mFile)
        return false;
    // inFrames counts frames, not samples; each frame holds one float per channel.
    return sf_writef_float(mFile, inInterleaved, inFrames) == inFrames;
}

bool WavFileWriter::close()
{
    if (!mFile)
        return true;
    const bool ok = sf_close(mFile) == 0;
    mFile = nullptr;
    return ok;
}

} // namespace vsthost
