// A small, well-behaved effect for the validator's own tests, and, chosen by
// CHECKED_FAULT at compile time, the same effect with one deliberate fault
// that the validator must report:
//   0  none
//   1  writes a parameter name past the host's text buffer
//   2  allocates memory in processReplacing
//   3  outputs a NaN now and then
//   4  writes one sample past the block
//   5  never recovers from a NaN input (a feedback state keeps it)
//   6  crashes when a block is longer than the announced size
//   7  never recovers from huge finite input (a power sum overflows to infinity)
#include "aeffeditor.h"
#include "audioeffectx.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifndef CHECKED_FAULT
#define CHECKED_FAULT 0
#endif

namespace
{

constexpr int kPrograms = 4;
constexpr int kParams = 3;

class CheckedEditor : public AEffEditor
{
public:
    explicit CheckedEditor(AudioEffect* inEffect) : AEffEditor(inEffect)
    {
        mRect.top = 0;
        mRect.left = 0;
        mRect.bottom = 120;
        mRect.right = 240;
    }
    bool getRect(ERect** outRect) override
    {
        *outRect = &mRect;
        return true;
    }
    bool open(void* inParent) override
    {
        AEffEditor::open(inParent);
        return true;
    }

private:
    ERect mRect;
};

class CheckedEffect : public AudioEffectX
{
public:
    explicit CheckedEffect(audioMasterCallback inAudioMaster)
        : AudioEffectX(inAudioMaster, kPrograms, kParams)
    {
        setNumInputs(2);
        setNumOutputs(2);
        canProcessReplacing();
        noTail();
        setUniqueID(0x43686b64);
        for (int p = 0; p < kPrograms; ++p)
        {
            std::snprintf(mNames[p], sizeof(mNames[p]), "Program %d", p + 1);
            for (int i = 0; i < kParams; ++i)
                mValues[p][i] = 0.5f;
        }
        setEditor(new CheckedEditor(this));
    }
    ~CheckedEffect() override { delete[] mScratch; }

    void processReplacing(float** inInputs, float** outOutputs, VstInt32 inFrames) override
    {
        const int program = mProgram.load();
        const float gain = mValues[program][0].load();
#if CHECKED_FAULT == 2
        delete[] mScratch;
        mScratch = new float[static_cast<size_t>(inFrames)];
#endif
#if CHECKED_FAULT == 6
        if (inFrames > blockSize)
            std::raise(SIGSEGV);
#endif
        for (int c = 0; c < 2; ++c)
        {
            for (VstInt32 i = 0; i < inFrames; ++i)
            {
                float out = inInputs[c][i] * gain;
#if CHECKED_FAULT == 5
                mFeedback = 0.5f * mFeedback + 0.5f * inInputs[c][i];
                out += 0.0f * mFeedback;
#endif
#if CHECKED_FAULT == 7
                // It knows NaN and infinity, only not what x * x can do.
                const float x = inInputs[c][i];
                if (x - x == 0.0f)
                    mPower = 0.5f * mPower + x * x;
                out += 0.0f * mPower;
#endif
                outOutputs[c][i] = out;
            }
#if CHECKED_FAULT == 4
            outOutputs[c][inFrames] = 0.0f;
#endif
        }
#if CHECKED_FAULT == 3
        if (++mBlocks % 5 == 0)
            outOutputs[0][0] = __builtin_nanf("");
#endif
    }

    void setParameter(VstInt32 inIndex, float inValue) override
    {
        if (inIndex >= 0 && inIndex < kParams)
            mValues[mProgram.load()][inIndex] = inValue;
    }
    float getParameter(VstInt32 inIndex) override
    {
        return inIndex >= 0 && inIndex < kParams ? mValues[mProgram.load()][inIndex].load() : 0.0f;
    }
    void setProgram(VstInt32 inProgram) override
    {
        if (inProgram < 0 || inProgram >= kPrograms)
            return;
        curProgram = inProgram;
        mProgram = inProgram;
    }
    void setProgramName(char* inName) override
    {
        std::snprintf(mNames[curProgram], 24, "%s", inName);
    }
    void getProgramName(char* outName) override
    {
        std::snprintf(outName, 24, "%s", mNames[curProgram]);
    }
    void getParameterName(VstInt32 inIndex, char* outText) override
    {
        std::snprintf(outText, 24, "Value %d", static_cast<int>(inIndex));
    }
    void getParameterDisplay(VstInt32 inIndex, char* outText) override
    {
        std::snprintf(outText, 24, "%.3f",
                      static_cast<double>(mValues[mProgram.load()][inIndex].load()));
    }
    bool getEffectName(char* outName) override
    {
        std::strcpy(outName, "Checked Effect");
        return true;
    }
    bool getVendorString(char* outText) override
    {
        std::strcpy(outText, "Brellix Tests");
        return true;
    }
    bool getProductString(char* outText) override
    {
        return getEffectName(outText);
    }

#if CHECKED_FAULT == 1
    // Past the layer's guard, straight into the host's buffer.
    VstIntPtr dispatcher(VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr inValue, void* inPtr,
                         float inOpt) override
    {
        if (inOpcode == effGetParamName && inPtr)
        {
            std::memset(inPtr, 'x', 80);
            static_cast<char*>(inPtr)[80] = 0;
            return 0;
        }
        return AudioEffectX::dispatcher(inOpcode, inIndex, inValue, inPtr, inOpt);
    }
#endif

private:
    // Parameters come from another thread than the audio.
    std::atomic<float> mValues[kPrograms][kParams];
    std::atomic<int> mProgram{0};
    char mNames[kPrograms][24];
    float* mScratch = nullptr;
    // The state of the faults that need one.
#if CHECKED_FAULT == 5
    float mFeedback = 0.0f;
#endif
#if CHECKED_FAULT == 7
    float mPower = 0.0f;
#endif
#if CHECKED_FAULT == 3
    long mBlocks = 0;
#endif
};

} // namespace

AudioEffect* createEffectInstance(audioMasterCallback inAudioMaster)
{
    return new CheckedEffect(inAudioMaster);
}
