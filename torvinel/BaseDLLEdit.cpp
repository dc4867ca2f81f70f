/*
 * Builds the effect and then its editor window, and passes each parameter change on to that window
 * after the effect has stored it.
 */
#include "BaseDLLEdit.h"

#include "Editor.h"

BaseDLLEdit::BaseDLLEdit(audioMasterCallback inAudioMaster) : BaseDLL(inAudioMaster)
{
    new Editor(this); // attaches itself; the effect deletes it
}

BaseDLLEdit::~BaseDLLEdit() = default;

Editor* BaseDLLEdit::GetEditor() const
{
    return static_cast<Editor*>(editor);
}

void BaseDLLEdit::setParameter(VstInt32 inIndex, float inValue)
{
    BaseDLL::setParameter(inIndex, inValue);
    if (Editor* window = GetEditor())
        window->setParameter(inIndex, inValue);
}
