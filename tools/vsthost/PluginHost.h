// Loads one VST 2.4 plug-in, holds one instance of it and answers its calls
// to the host. Used by the vsthost commands and by other tools that drive a
// plug-in through its binary interface.
//
// Threads: the driving calls (load, dispatch, process...) belong to the
// thread that owns this object, except that process may run on an audio
// thread of the caller's while another thread sets parameters, as a real
// host does. Counters of host calls are atomic because a plug-in may call
// back from any thread.
#pragma once

#include "PluginLibrary.h"
#include "aeffect.h"

#include <atomic>
#include <string>
#include <vector>

namespace vsthost
{

class PluginHost
{
public:
    PluginHost() = default;
    // Suspends, closes and unloads whatever is still loaded.
    virtual ~PluginHost();

    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Opens the library at inPath and has it create one instance. On
    // failure nothing stays loaded and outError says why.
    bool load(const std::string& inPath, std::string& outError);
    // Suspends if needed, sends effClose (the plug-in deletes itself) and
    // closes the library.
    void unload();

    bool isLoaded() const { return mEffect != nullptr; }
    AEffect* effect() const { return mEffect; }
    const std::string& path() const { return mLibrary.path(); }

    VstIntPtr dispatch(VstInt32 inOpcode, VstInt32 inIndex = 0, VstIntPtr inValue = 0,
                       void* inPtr = nullptr, float inOpt = 0.0f);

    // The host side of the life cycle, in the order hosts use: open, rate,
    // block size, resume, process..., suspend.
    void open();
    void setSampleRate(double inRate);
    void setBlockSize(VstInt32 inBlockSize);
    void resume();
    void suspend();
    bool isResumed() const { return mResumed; }
    double sampleRate() const { return mSampleRate; }
    VstInt32 blockSize() const { return mBlockSize; }

    // Replacing processing; a plug-in that only offers the old accumulating
    // entry gets cleared outputs to add to.
    void process(float** inInputs, float** inOutputs, VstInt32 inFrames);

    void setParameter(VstInt32 inIndex, float inValue);
    float getParameter(VstInt32 inIndex);
    // Switches program the way hosts do, bracketed by begin and end.
    void setProgram(VstInt32 inProgram);
    VstInt32 getProgram();

    // Texts the plug-in writes into a roomy zeroed buffer, always terminated.
    std::string effectName();
    std::string vendorString();
    std::string productString();
    std::string parameterName(VstInt32 inIndex);
    std::string parameterLabel(VstInt32 inIndex);
    std::string parameterDisplay(VstInt32 inIndex);
    // Every program's name: asked by index where the plug-in answers that,
    // else by switching to each program and back to the current one.
    std::vector<std::string> programNames();

    VstInt32 latency() const { return mEffect ? mEffect->initialDelay : 0; }

    // What the plug-in told the host so far.
    int automateCount() const { return mAutomateCount.load(); }
    int beginEditCount() const { return mBeginEditCount.load(); }
    int endEditCount() const { return mEndEditCount.load(); }
    int ioChangedCount() const { return mIoChangedCount.load(); }

    // The host's own names, as it answers them to the plug-in.
    static constexpr const char* kHostVendor = "Brellix";
    static constexpr const char* kHostProduct = "vsthost";
    static constexpr VstInt32 kHostVstVersion = 2400;
    static constexpr size_t kTextBufferSize = 512;

protected:
    // Answers one call of the plug-in. Subclasses answer more opcodes (say,
    // window sizing) and hand the rest to this one.
    virtual VstIntPtr hostCallback(VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr inValue,
                                   void* inPtr, float inOpt);

private:
    static VstIntPtr callbackEntry(AEffect* inEffect, VstInt32 inOpcode, VstInt32 inIndex,
                                   VstIntPtr inValue, void* inPtr, float inOpt);
    std::string textReply(VstInt32 inOpcode, VstInt32 inIndex = 0, VstIntPtr inValue = 0);

    PluginLibrary mLibrary;
    AEffect* mEffect = nullptr;
    double mSampleRate = 44100.0;
    VstInt32 mBlockSize = 512;
    bool mResumed = false;
    std::atomic<int> mAutomateCount{0};
    std::atomic<int> mBeginEditCount{0};
    std::atomic<int> mEndEditCount{0};
    std::atomic<int> mIoChangedCount{0};
};

} // namespace vsthost
