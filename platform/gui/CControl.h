// A view with a value: starts at 0 in the range 0 to 1 with default 0.5, a
// tag (the parameter index it edits) and a listener. setValue clamps to the
// range; valueChanged tells the listener; beginEdit and endEdit tell the
// listener and, through the frame's editor, the host (with the tag). The
// control counts the edits it began and has not ended, so that a gesture
// the frame cancels (onMouseCancel) ends each of them once.
//
// A control is dirty while its value differs from the value it last drew,
// so setValue alone has it redrawn at the next idle.
//
// Threads: setValue, getValue and the dirty flag may be used from any
// thread (the value is one atomic word); everything else is for the
// user-interface thread only.
#pragma once

#include "CControlListener.h"
#include "CView.h"

#include <atomic>

class CControl : public CView
{
public:
    CControl(const CRect& inSize, CControlListener* inListener = nullptr, int32_t inTag = 0,
             CBitmap* inBackground = nullptr);
    CControl(const CControl& inOther);

    virtual void setValue(float inValue);
    virtual float getValue() const { return value; }
    virtual void setMin(float inMin) { vmin = inMin; }
    virtual float getMin() const { return vmin; }
    virtual void setMax(float inMax) { vmax = inMax; }
    virtual float getMax() const { return vmax; }
    virtual void setDefaultValue(float inValue) { defaultValue = inValue; }
    virtual float getDefaultValue() const { return defaultValue; }

    virtual void setTag(int32_t inTag) { tag = inTag; }
    virtual int32_t getTag() const { return tag; }
    virtual void setListener(CControlListener* inListener) { listener = inListener; }
    CControlListener* getListener() const { return listener; }

    // Tells the listener of the current value.
    virtual void valueChanged();
    virtual void beginEdit();
    virtual void endEdit();
    // Whether an edit begun by this control has not ended yet.
    bool isEditing() const { return mOpenEdits > 0; }

    // Ends every edit the control began and has not ended. A control with
    // a gesture state of its own clears it too, then calls this.
    void onMouseCancel() override;
    // An edit still open when the control leaves its frame (one begun by a
    // press the frame never came to hold) ends while the host is in reach.
    bool removed(CFrame* inFrame) override;

    void setDirty(bool inState = true) override;
    bool isDirty() const override;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;

protected:
    // Written directly by subclasses that need to (a report beyond 0..1).
    std::atomic<float> value{0.f};
    std::atomic<float> oldValue{1.f};
    float defaultValue = 0.5f;
    float vmin = 0.f;
    float vmax = 1.f;
    int32_t tag;
    CControlListener* listener;

private:
    void endOpenEdits();

    int32_t mOpenEdits = 0;
};
