#include "BaseDLLEdit.h"

#include "Editor.h"

BaseDLLEdit::BaseDLLEdit(audioMasterCallback inAudioMaster) : BaseDLL(inAudioMaster) {}

BaseDLLEdit::~BaseDLLEdit() {}

void BaseDLLEdit::setParameter(VstInt32 inIndex, float inValue)
{
    BaseDLL::setParameter(inIndex, inValue);
    if (editor)
        GetEditor()->setParameter(inIndex, inValue);
}
