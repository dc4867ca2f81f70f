#pragma once

#include "BaseDLL.h"

// The effect as the host gets it: BaseDLL with its window, which shows
// every stored change.
class BaseDLLEdit : public BaseDLL
{
public:
    explicit BaseDLLEdit(audioMasterCallback inAudioMaster);
    ~BaseDLLEdit() override;

    // Stores the value, then shows it in the window (outside the effect's lock).
    void setParameter(VstInt32 inIndex, float inValue) override;
};
