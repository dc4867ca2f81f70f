// One effect instance driven only through its AEffect record, on the shared
// host of the vsthost tool, with what the checks need on top: the start-up
// sequence, allocation counting around processReplacing and raw text calls.
#pragma once

#include "PluginHost.h"
#include "aeffect.h"

#include <memory>
#include <string>

namespace validate
{

class Instance
{
public:
    // Loads the library (again: a loaded library is shared) and makes one
    // instance. Null, with outError, when that fails.
    static std::unique_ptr<Instance> create(const std::string& inPath, std::string* outError);
    // Suspends if needed, closes the instance and releases the library.
    ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    AEffect* effect() const { return mHost.effect(); }
    int numParams() const { return effect()->numParams; }
    int numPrograms() const { return effect()->numPrograms; }
    int numInputs() const { return effect()->numInputs; }
    int numOutputs() const { return effect()->numOutputs; }

    VstIntPtr dispatch(VstInt32 inOpcode, VstInt32 inIndex = 0, VstIntPtr inValue = 0,
                       void* inPtr = nullptr, float inOpt = 0.0f)
    {
        return mHost.dispatch(inOpcode, inIndex, inValue, inPtr, inOpt);
    }

    // effOpen (once), then the sample rate and block size, as a host does
    // before audio.
    void prepare(double inSampleRate, int inBlockSize);
    // Switches processing on (effMainsChanged 1, effStartProcess) and off.
    void resume();
    void suspend();
    bool resumed() const { return mHost.isResumed(); }

    void setParameter(int inIndex, float inValue) { mHost.setParameter(inIndex, inValue); }
    float getParameter(int inIndex) { return mHost.getParameter(inIndex); }
    void setProgram(int inProgram) { mHost.setProgram(inProgram); }
    int getProgram() { return mHost.getProgram(); }
    std::string programName();
    void setProgramName(const std::string& inName);

    // processReplacing; when inCountAllocations is set, adds the allocator
    // calls made during it to allocations().
    void process(float** inInputs, float** outOutputs, int inFrames,
                 bool inCountAllocations = false);
    long allocations() const { return mAllocations; }

    // The latency the plug-in reports now.
    int latency() const { return mHost.latency(); }
    // The tail it reports (effGetTailSize); 0 when it reports none.
    int tail();

private:
    Instance() = default;

    vsthost::PluginHost mHost;
    bool mOpened = false;
    long mAllocations = 0;
};

} // namespace validate
