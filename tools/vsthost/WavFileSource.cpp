#include "WavFileSource.h"

namespace vsthost
{

WavFileSource::~WavFileSource()
{
    if (mFile)
        sf_close(mFile);
}

bool WavFileSource::open(const std::string& inPath, std::string& outError)
{
    mInfo = SF_INFO{};
    mFile = sf_open(inPath.c_str(), SFM_READ, &mInfo);
    if (!mFile)
    {
        outError = "cannot read the audio file " + inPath + ": " + sf_strerror(nullptr);
        return false;
    }
    if (mInfo.channels < 1 || mInfo.samplerate < 1 || mInfo.frames < 0)
    {
        outError = "the audio file " + inPath + " has no usable channels or sample rate";
        sf_close(mFile);
        mFile = nullptr;
        return false;
    }
    return true;
}

long long WavFileSource::read(float* outInterleaved, long long inFrames)
{
    if (!mFile || inFrames <= 0)
        return 0;
    const sf_count_t got = sf_readf_float(mFile, outInterleaved, inFrames);
    return got > 0 ? got : 0;
}

} // namespace vsthost
