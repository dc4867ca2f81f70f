// Text exchange with the host. A host hands a buffer of unknown size and may
// send texts without a terminator; effects write into a roomy zeroed scratch
// buffer and only a bounded, terminated copy reaches the host's memory.
#pragma once

#include <cstddef>
#include <cstring>

namespace hoststrings
{

constexpr size_t kScratchSize = 256;
// Parameter names, labels and displays: hosts give at least this much room
// in practice; the effects' own texts stay well below it.
constexpr size_t kParamTextLen = 24;

// Copies at most size - 1 characters of inSource and terminates.
inline void copyText(char* outDest, const char* inSource, size_t size)
{
    if (!outDest || size == 0)
        return;
    size_t length = 0;
    if (inSource)
    {
        while (length + 1 < size && inSource[length] != 0)
            ++length;
        std::memcpy(outDest, inSource, length);
    }
    outDest[length] = 0;
}

// Scratch space for one text reply; copies the text to the host on scope exit.
class TextReply
{
public:
    TextReply(void* inHostBuffer, size_t inHostSize)
        : mHost(static_cast<char*>(inHostBuffer)), mHostSize(inHostSize)
    {
        std::memset(mScratch, 0, sizeof(mScratch));
    }
    // A reply nobody wrote (say, for an index out of range) leaves the
    // host's text as it was.
    ~TextReply()
    {
        if (!mUsed)
            return;
        mScratch[kScratchSize - 1] = 0;
        copyText(mHost, mScratch, mHostSize);
    }
    TextReply(const TextReply&) = delete;
    TextReply& operator=(const TextReply&) = delete;

    explicit operator bool() const { return mHost != nullptr; }
    char* scratch()
    {
        mUsed = true;
        return mScratch;
    }

private:
    char* mHost;
    size_t mHostSize;
    bool mUsed = false;
    char mScratch[kScratchSize];
};

} // namespace hoststrings
