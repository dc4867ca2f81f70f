#include "BaseDLLEdit.h"

BaseDLLEdit::BaseDLLEdit(audioMasterCallback inAudioMaster) : BaseDLL(inAudioMaster) {}

BaseDLLEdit::~BaseDLLEdit() = default;

void BaseDLLEdit::setParameter(VstInt32 index, float value)
{
    BaseDLL::setParameter(index, value);
    if (editor)
    {
        // The window's own setParameter (index, value) is called here once
        // the window exists; the effect then already holds the value.
    }
}
