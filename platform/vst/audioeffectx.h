// The extended effect base: names, capabilities and host notifications.
#pragma once

#include "audioeffect.h"

class AudioEffectX : public AudioEffect
{
public:
    AudioEffectX(audioMasterCallback inAudioMaster, VstInt32 inNumPrograms, VstInt32 inNumParams)
        : AudioEffect(inAudioMaster, inNumPrograms, inNumParams)
    {
    }

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt) override;

    virtual bool getEffectName(char* /*name*/) { return false; }
    virtual bool getVendorString(char* /*text*/) { return false; }
    virtual bool getProductString(char* /*text*/) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstInt32 canDo(char* /*text*/) { return 0; }
    virtual VstInt32 getPlugCategory() { return 0; }
    virtual VstInt32 getGetTailSize() { return 0; }
    virtual VstInt32 getVstVersion() { return 2400; }

    // Asks the host to read the latency and the inputs and outputs again.
    virtual bool ioChanged();
};

// Each plug-in defines this factory; VSTPluginMain calls it once per instance.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);
