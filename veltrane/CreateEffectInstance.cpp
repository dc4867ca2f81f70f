#include "BaseDLLEdit.h"

#include <new>

AudioEffect* createEffectInstance(audioMasterCallback inAudioMaster)
{
    // An exception must not cross into the host: without memory for the
    // buffers or the plans the host simply receives no effect.
    try
    {
        return new BaseDLLEdit(inAudioMaster);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
