/*
 * Drives one plug-in through vsthost::PluginHost. create loads the library, and prepare opens the
 * instance once and sets the rate and block size. resume and suspend bracket processing with
 * effStartProcess and effStopProcess. process can add the allocator calls made during one block to
 * a running total.
 */
#include "Instance.h"

#include "AllocationWatch.h"

#include <cstring>

namespace validate
{

std::unique_ptr<Instance> Instance::create(const std::string& inPath, std::string* outError)
{
    std::unique_ptr<Instance> instance(new Instance());
    std::string error;
    // On failure the error text is handed back only when the caller gave outError. The half-made
    // instance is freed as its unique_ptr leaves scope.
    if (!instance->mHost.load(inPath, error))
    {
        if (outError)
            *outError = error;
        return nullptr;
    }
    return instance;
}

void Instance::prepare(double inSampleRate, int inBlockSize)
{
    if (!mOpened)
    {
        mHost.open();
        mOpened = true;
    }
    mHost.setSampleRate(inSampleRate);
    mHost.setBlockSize(inBlockSize);
}

void Instance::resume()
{
    // Resuming before prepare opens the plug-in at 44100 Hz with 1024-sample blocks, so it is
    // never resumed unopened.
    if (!mOpened)
        prepare(44100, 1024);
    mHost.resume();
    dispatch(effStartProcess);
}

void Instance::suspend()
{
    // Undoes resume in reverse order: processing is stopped before the host suspends.
    dispatch(effStopProcess);
    mHost.suspend();
}

std::string Instance::programName()
{
    char text[256] = {};
    dispatch(effGetProgramName, 0, 0, text);
    // Keeps the text terminated even when the plug-in fills all 256 bytes.
    text[sizeof(text) - 1] = 0;
    return text;
}

void Instance::setProgramName(const std::string& inName)
{
    char text[256] = {};
    std::strncpy(text, inName.c_str(), sizeof(text) - 1);
    dispatch(effSetProgramName, 0, 0, text);
}

void Instance::process(float** inInputs, float** outOutputs, int inFrames, bool inCountAllocations)
{
    if (!inCountAllocations)
    {
        mHost.process(inInputs, outOutputs, inFrames);
        return;
    }
    allocwatch::AllocationWatch watch;
    mHost.process(inInputs, outOutputs, inFrames);
    // The watch counts only while it exists, so only the calls made during this block are added.
    mAllocations += watch.calls();
}

int Instance::tail()
{
    const VstIntPtr t = dispatch(effGetTailSize);
    // Negative, zero, or values of 2^24 and above all give 0.
    return t > 0 && t < (1 << 24) ? static_cast<int>(t) : 0;
}

} // namespace validate
