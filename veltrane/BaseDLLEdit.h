#pragma once

#include "BaseDLL.h"

// The effect as the host gets it: BaseDLL, plus the window's view of every
// stored change. The window attaches itself here once it exists; until then
// editor stays null and the effect runs without one.
class BaseDLLEdit : public BaseDLL
{
public:
    explicit BaseDLLEdit(audioMasterCallback inAudioMaster);
    ~BaseDLLEdit() override;

    // Stores the value, then shows it in the window (outside the effect's lock).
    void setParameter(VstInt32 inIndex, float inValue) override;
};
