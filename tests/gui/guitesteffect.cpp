// A small plug-in with an editor on our toolkit, for driving the whole road
// (bundle, pictures, X11 window, host edits, parameter changes from other
// threads) from a host program: a background picture and one vertical
// slider for its one parameter.
#include "audioeffectx.h"
#include "vstgui.h"

#include <atomic>
#include <cstring>

namespace
{

class SliderEditor : public AEffGUIEditor, public CControlListener
{
public:
    explicit SliderEditor(AudioEffect* inEffect) : AEffGUIEditor(inEffect)
    {
        mBackground = new CBitmap(128);
        rect.right = static_cast<VstInt16>(mBackground->getWidth());
        rect.bottom = static_cast<VstInt16>(mBackground->getHeight());
    }
    ~SliderEditor() override { mBackground->forget(); }

    // The thread that opens is the window's thread; parameter changes from
    // other threads reach the slider through the hand-over, at idle.
    bool open(void* inParent) override
    {
        AEffGUIEditor::open(inParent);
        frame = new CFrame(CRect(0, 0, mBackground->getWidth(), mBackground->getHeight()), inParent,
                           this);
        frame->setBackground(mBackground);
        CBitmap* handle = new CBitmap(130);
        mSlider = new CVerticalSlider(CRect(40, 10, 56, 70), this, 0, 10, 60, handle, nullptr);
        handle->forget();
        mSlider->setValue(effect->getParameter(0));
        frame->addView(mSlider);
        return true;
    }
    void close() override
    {
        AEffGUIEditor::close();
        if (frame)
            frame->forget();
        frame = nullptr;
        mSlider = nullptr;
    }
    void setParameter(VstInt32 inIndex, float inValue) override
    {
        if (!applyOnThisThread(inIndex))
            return;
        if (mSlider && inIndex == 0)
            mSlider->setValue(inValue);
    }
    // The value the slider shows, for tests (window's thread).
    float shownValue() const { return mSlider ? mSlider->getValue() : -1.f; }
    void valueChanged(CControl* inControl) override
    {
        effect->setParameterAutomated(inControl->getTag(), inControl->getValue());
    }

private:
    CBitmap* mBackground = nullptr;
    CVerticalSlider* mSlider = nullptr;
};

class SliderEffect : public AudioEffectX
{
public:
    explicit SliderEffect(audioMasterCallback inAudioMaster) : AudioEffectX(inAudioMaster, 1, 1)
    {
        setNumInputs(2);
        setNumOutputs(2);
        setUniqueID(0x67756974);
        canProcessReplacing();
        new SliderEditor(this); // attaches itself; the effect owns it
    }
    void setParameter(VstInt32 inIndex, float inValue) override
    {
        if (inIndex != 0)
            return;
        mValue.store(inValue, std::memory_order_relaxed);
        if (editor)
            static_cast<AEffGUIEditor*>(editor)->setParameter(inIndex, inValue);
    }
    float getParameter(VstInt32 inIndex) override
    {
        return inIndex == 0 ? mValue.load(std::memory_order_relaxed) : 0.f;
    }
    // Passes the sound through, so that hosts and the validator can run it.
    void processReplacing(float** inInputs, float** outOutputs, VstInt32 inFrames) override
    {
        for (int channel = 0; channel < 2; ++channel)
            if (inInputs[channel] != outOutputs[channel])
                std::memmove(outOutputs[channel], inInputs[channel],
                             sizeof(float) * static_cast<size_t>(inFrames > 0 ? inFrames : 0));
    }
    // For tests that load this plug-in as a host does: effVendorSpecific
    // with index kShownValue writes the value the open window shows into
    // the float at ptr (window's thread).
    VstIntPtr dispatcher(VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr inValue, void* inPtr,
                         float inOpt) override
    {
        if (inOpcode == effVendorSpecific && inIndex == kShownValue && inPtr && editor)
        {
            const float shown = static_cast<SliderEditor*>(editor)->shownValue();
            std::memcpy(inPtr, &shown, sizeof(shown));
            return 1;
        }
        return AudioEffectX::dispatcher(inOpcode, inIndex, inValue, inPtr, inOpt);
    }
    static constexpr VstInt32 kShownValue = 0x73686f77; // 'show'

private:
    std::atomic<float> mValue{0.f};
};

} // namespace

AudioEffect* createEffectInstance(audioMasterCallback inAudioMaster)
{
    return new SliderEffect(inAudioMaster);
}
