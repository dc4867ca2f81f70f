// The effect as the host receives it: BaseDLL plus the window. The window
// itself is not built yet; until it is, the effect has no editor and every
// parameter change ends with the effect.
#pragma once

#include "BaseDLL.h"

class BaseDLLEdit : public BaseDLL
{
public:
    explicit BaseDLLEdit(audioMasterCallback inAudioMaster);
    ~BaseDLLEdit() override;

    // Stores the value, then lets an open window show it.
    void setParameter(VstInt32 index, float value) override;
};
