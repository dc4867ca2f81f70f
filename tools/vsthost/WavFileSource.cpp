#include "WavFileSource.h"

#include <cstdio>

namespace vsthost
{

namespace
{

// Bytes a sample of a plain (uncompressed) format takes; 0 for the others.
int bytesPerSample(int inFormat)
{
    switch (inFormat & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
        return 1;
    case SF_FORMAT_PCM_16:
        return 2;
    case SF_FORMAT_PCM_24:
        return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return 4;
    case SF_FORMAT_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

// libsndfile counts only the frames a cut-off WAV file still holds; the data
// chunk keeps the length its header announced.
long long announcedWavFrames(SNDFILE* inFile, const SF_INFO& inInfo)
{
    const int bytes = bytesPerSample(inInfo.format);
    if ((inInfo.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV || bytes == 0)
        return -1;
    SF_CHUNK_INFO chunk{};
    std::snprintf(chunk.id, sizeof chunk.id, "data");
    chunk.id_size = 4;
    SF_CHUNK_ITERATOR* iterator = sf_get_chunk_iterator(inFile, &chunk);
    if (!iterator || sf_get_chunk_size(iterator, &chunk) != SF_ERR_NO_ERROR)
        return -1;
    // Writers that stream set 0 or all ones: no length announced.
    if (chunk.datalen == 0 || chunk.datalen == 0xFFFFFFFFu)
        return -1;
    return static_cast<long long>(chunk.datalen) /
           (static_cast<long long>(bytes) * inInfo.channels);
}

} // namespace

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
    const long long announced = announcedWavFrames(mFile, mInfo);
    mAnnouncedFrames = announced > mInfo.frames ? announced : -1;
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
