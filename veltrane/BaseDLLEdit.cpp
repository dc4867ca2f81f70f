#include "BaseDLLEdit.h"

#include "Editor.h"
#include "EffectWindowBase.h"

BaseDLLEdit::BaseDLLEdit(audioMasterCallback inAudioMaster) : BaseDLL(inAudioMaster)
{
    // The window registers itself as this effect's editor, which owns it
    // from then on and deletes it with the effect; the sound code reaches it
    // through the interface it implements.
    AttachWindow(new Editor(this));
}

BaseDLLEdit::~BaseDLLEdit() = default;

void BaseDLLEdit::setParameter(VstInt32 inIndex, float inValue)
{
    BaseDLL::setParameter(inIndex, inValue);
    if (EffectWindowBase* window = GetWindow())
        window->setParameter(inIndex, inValue);
}
