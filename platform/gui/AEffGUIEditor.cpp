#include "AEffGUIEditor.h"

AEffGUIEditor::AEffGUIEditor(AudioEffect* inEffect)
    : AEffEditor(inEffect), mParameterHandOver(inEffect ? inEffect->getAeffect()->numParams : 0)
{
    rect.top = rect.left = rect.bottom = rect.right = 0;
    if (effect)
        effect->setEditor(this);
}

AEffGUIEditor::~AEffGUIEditor()
{
    if (frame)
    {
        frame->forget();
        frame = nullptr;
    }
}

bool AEffGUIEditor::getRect(ERect** outRect)
{
    if (!outRect)
        return false;
    *outRect = &rect;
    return true;
}

bool AEffGUIEditor::open(void* inParent)
{
    AEffEditor::open(inParent);
    mParameterHandOver.open();
    return true;
}

void AEffGUIEditor::close()
{
    mParameterHandOver.close();
    AEffEditor::close();
}

void AEffGUIEditor::idle()
{
    if (!frame)
        return;
    // The effect's own value is shown: when the window's thread and another
    // thread change one parameter at once, the effect keeps whichever stored
    // last, and the window must end on that.
    mParameterHandOver.drain([this](int inIndex)
                             { setParameter(inIndex, effect->getParameter(inIndex)); });
    frame->idle();
}

void AEffGUIEditor::beginEdit(int32_t inIndex)
{
    if (effect)
        effect->beginEdit(inIndex);
}

void AEffGUIEditor::endEdit(int32_t inIndex)
{
    if (effect)
        effect->endEdit(inIndex);
}
