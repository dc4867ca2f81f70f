#include "BaseDLLEdit.h"

#include "Editor.h"

BaseDLLEdit::BaseDLLEdit(audioMasterCallback inAudioMaster) : BaseDLL(inAudioMaster)
{
    // The window registers itself as this effect's editor, which owns it
    // from then on and deletes it with the effect.
    new Editor(this);
}

BaseDLLEdit::~BaseDLLEdit() {}

void BaseDLLEdit::setParameter(VstInt32 inIndex, float inValue)
{
    BaseDLL::setParameter(inIndex, inValue);
    if (editor)
        GetEditor()->setParameter(inIndex, inValue);
}
