// A small effect that exercises the layer: two programs, three parameters,
// gain on the audio path, an editor stand-in.
#include <cstdio>
#include <cstring>

#include "aeffeditor.h"
#include "audioeffectx.h"

namespace {

class TestEditor : public AEffEditor {
public:
    explicit TestEditor(AudioEffect* inEffect) : AEffEditor(inEffect) {
        mRect.top = 0;
        mRect.left = 0;
        mRect.bottom = 100;
        mRect.right = 200;
    }
    bool getRect(ERect** outRect) override {
        *outRect = &mRect;
        return true;
    }
    bool open(void* parent) override {
        AEffEditor::open(parent);
        return true;
    }

private:
    ERect mRect;
};

class TestEffect : public AudioEffectX {
public:
    explicit TestEffect(audioMasterCallback inAudioMaster) : AudioEffectX(inAudioMaster, 2, 3) {
        setNumInputs(2);
        setNumOutputs(2);
        canProcessReplacing();
        noTail();
        setUniqueID(0x54657374);
        setInitialDelay(7);
        std::strcpy(mNames[0], "First");
        std::strcpy(mNames[1], "Second");
        setEditor(new TestEditor(this));
    }
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override {
        for (VstInt32 c = 0; c < 2; ++c)
            for (VstInt32 i = 0; i < frames; ++i) outputs[c][i] = inputs[c][i] * mValues[0];
    }
    void setParameter(VstInt32 index, float value) override {
        if (index >= 0 && index < 3) mValues[index] = value;
    }
    float getParameter(VstInt32 index) override {
        return index >= 0 && index < 3 ? mValues[index] : 0.0f;
    }
    void getParameterName(VstInt32 index, char* text) override {
        std::snprintf(text, 24, "Param %d", static_cast<int>(index));
    }
    void getParameterLabel(VstInt32, char* text) override { std::strcpy(text, "dB"); }
    void getParameterDisplay(VstInt32 index, char* text) override {
        // Longer than any host buffer should receive.
        if (index == 2)
            std::strcpy(text, "a very long display text of more than sixty-four characters......");
        else
            dB2string(mValues[index], text, 8);
    }
    void setProgramName(char* name) override { std::snprintf(mNames[curProgram], 24, "%s", name); }
    void getProgramName(char* name) override { std::strcpy(name, mNames[curProgram]); }
    bool getEffectName(char* name) override {
        std::strcpy(name, "Test Effect");
        return true;
    }
    bool getVendorString(char* text) override {
        std::strcpy(text, "Test Vendor");
        return true;
    }
    bool getProductString(char* text) override { return getEffectName(text); }
    void suspend() override { ++mSuspends; }
    void resume() override { ++mResumes; }

    float mValues[3] = {1.0f, 0.5f, 0.25f};
    char mNames[2][24];
    int mSuspends = 0;
    int mResumes = 0;
};

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
    return new TestEffect(audioMaster);
}
