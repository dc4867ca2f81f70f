// The effect as the host receives it: BaseDLL plus its window.
#pragma once

#include "BaseDLL.h"

class Editor;

class BaseDLLEdit : public BaseDLL
{
public:
    // Builds the effect, then its window (owned by the effect from then on).
    explicit BaseDLLEdit(audioMasterCallback inAudioMaster);
    ~BaseDLLEdit() override;

    // Stores the value, then lets the window show it.
    void setParameter(VstInt32 inIndex, float inValue) override;

    Editor* GetEditor() const;
};
