// A small effect that exercises the layer: two programs, three parameters,
// gain on the audio path, an editor stand-in. It reports each virtual call it
// receives to the host (see testeffect_spy.h), so that tests see what the
// layer forwards through the binary interface alone.
#include "aeffeditor.h"
#include "audioeffectx.h"
#include "testeffect_spy.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace
{

using namespace testeffect;

// Reports a fixed 200 by 100 rectangle at the origin, so a host's size query has known numbers.
class TestEditor : public AEffEditor
{
public:
    explicit TestEditor(AudioEffect* inEffect) : AEffEditor(inEffect)
    {
        mRect.top = 0;
        mRect.left = 0;
        mRect.bottom = 100;
        mRect.right = 200;
    }
    // Hands out the address of its own member, which stays valid while the editor lives.
    bool getRect(ERect** outRect) override
    {
        *outRect = &mRect;
        return true;
    }
    // Returns true whatever the base's open did with the parent.
    bool open(void* parent) override
    {
        AEffEditor::open(parent);
        return true;
    }

private:
    ERect mRect;
};

class TestEffect : public AudioEffectX
{
public:
    // Two inputs and two outputs, matching the two channels processReplacing writes; the unique ID
    // and latency are what tests read back on the host's side, and the editor is attached here so
    // the effect starts with one.
    explicit TestEffect(audioMasterCallback inAudioMaster)
        : AudioEffectX(inAudioMaster, kNumPrograms, kNumParameters)
    {
        setNumInputs(2);
        setNumOutputs(2);
        canProcessReplacing();
        noTail();
        setUniqueID(kUniqueId);
        setInitialDelay(kLatency);
        std::strcpy(mNames[0], "First");
        std::strcpy(mNames[1], "Second");
        setEditor(new TestEditor(this));
    }
    // Reported from the destructor, so a host-side test can see when the effect is really
    // destroyed.
    ~TestEffect() override { report(kSpyDestroyed); }

    void open() override { report(kSpyOpen, blockSize, nullptr, sampleRate); }
    void close() override { report(kSpyClose); }
    void suspend() override
    {
        mResumed.store(false, std::memory_order_relaxed);
        report(kSpySuspend);
    }
    void resume() override
    {
        mResumed.store(true, std::memory_order_relaxed);
        report(kSpyResume);
    }
    // Reported after the base has stored the rate and read back from it, so the spy sees what was
    // kept rather than what was passed.
    void setSampleRate(float inRate) override
    {
        AudioEffectX::setSampleRate(inRate);
        report(kSpySetSampleRate, 0, nullptr, getSampleRate());
    }
    void setBlockSize(VstInt32 inSize) override
    {
        AudioEffectX::setBlockSize(inSize);
        report(kSpySetBlockSize, getBlockSize());
    }
    void setProgram(VstInt32 program) override
    {
        AudioEffectX::setProgram(program);
        report(kSpySetProgram, program);
    }

    // Silent until resumed, as effects that prepare their state in resume
    // are: a host that forgets to resume hears nothing.
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override
    {
        // Gain is parameter 0, 1.0 by default, so a resumed effect passes input through unchanged;
        // relaxed loads suffice because each value stands alone.
        const float gain = mResumed.load(std::memory_order_relaxed)
                               ? mValues[0].load(std::memory_order_relaxed)
                               : 0.0f;
        for (VstInt32 c = 0; c < 2; ++c)
            for (VstInt32 i = 0; i < frames; ++i)
                outputs[c][i] = inputs[c][i] * gain;
    }
    // An index out of range is not stored but is still reported, so tests also see calls the layer
    // forwards with a bad index.
    void setParameter(VstInt32 index, float value) override
    {
        if (index >= 0 && index < kNumParameters)
            mValues[index].store(value, std::memory_order_relaxed);
        report(kSpySetParameter, index, nullptr, value);
    }
    float getParameter(VstInt32 index) override
    {
        return index >= 0 && index < kNumParameters ? mValues[index].load(std::memory_order_relaxed)
                                                    : 0.0f;
    }
    void getParameterName(VstInt32 index, char* text) override
    {
        std::snprintf(text, 24, "Param %d", static_cast<int>(index));
    }
    void getParameterLabel(VstInt32, char* text) override { std::strcpy(text, "dB"); }
    void getParameterDisplay(VstInt32 index, char* text) override
    {
        // Longer than any host buffer should receive.
        if (index == 2)
            std::strcpy(text, "a very long display text of more than sixty-four characters......");
        else
            dB2string(mValues[index].load(std::memory_order_relaxed), text, 8);
    }
    // The text is reported exactly as received, then stored cut to 23 characters in the current
    // program's slot.
    void setProgramName(char* name) override
    {
        report(kSpySetProgramName, 0, name);
        std::snprintf(mNames[curProgram], 24, "%s", name);
    }
    void getProgramName(char* name) override { std::strcpy(name, mNames[curProgram]); }
    bool getEffectName(char* name) override
    {
        std::strcpy(name, "Test Effect");
        return true;
    }
    bool getVendorString(char* text) override
    {
        std::strcpy(text, "Test Vendor");
        return true;
    }
    bool getProductString(char* text) override
    {
        std::strcpy(text, "Test Product");
        return true;
    }

private:
    // Every report is one host call with audioMasterVendorSpecific; testeffect_spy.h says what
    // each argument carries.
    void report(SpyCall inCall, VstIntPtr inValue = 0, void* inPtr = nullptr, float inOpt = 0.0f)
    {
        callHost(audioMasterVendorSpecific, inCall, inValue, inPtr, inOpt);
    }

    // Written by the host's parameter thread, read by its audio thread.
    std::atomic<float> mValues[kNumParameters] = {{1.0f}, {0.5f}, {0.25f}};
    char mNames[kNumPrograms][24];
    // False until resume, so processReplacing stays silent before it.
    std::atomic<bool> mResumed{false};
};

} // namespace

// The layer's hook for making the effect; each call builds a new instance on the given host
// callback.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new TestEffect(audioMaster);
}
