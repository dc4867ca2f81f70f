// A small plug-in with an editor on our toolkit, for driving the whole road
// (bundle, resource folder, X11 window, host edits) from a host program: a
// background picture and one vertical slider for its one parameter.
#include "audioeffectx.h"
#include "vstgui.h"

#include <atomic>
#include <mutex>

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

    // The host may deliver a parameter on its own thread while the window
    // opens or closes: the slider pointer is only touched under mViewsLock.
    bool open(void* inParent) override
    {
        std::lock_guard<std::mutex> guard(mViewsLock);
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
        std::lock_guard<std::mutex> guard(mViewsLock);
        AEffGUIEditor::close();
        if (frame)
            frame->forget();
        frame = nullptr;
        mSlider = nullptr;
    }
    void setParameter(VstInt32 inIndex, float inValue) override
    {
        std::lock_guard<std::mutex> guard(mViewsLock);
        if (frame && mSlider && inIndex == 0)
            mSlider->setValue(inValue);
    }
    void valueChanged(CControl* inControl) override
    {
        effect->setParameterAutomated(inControl->getTag(), inControl->getValue());
    }

private:
    std::mutex mViewsLock;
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

private:
    std::atomic<float> mValue{0.f};
};

} // namespace

AudioEffect* createEffectInstance(audioMasterCallback inAudioMaster)
{
    return new SliderEffect(inAudioMaster);
}
