/*
 * Answers the extended host opcodes for names, capabilities, category, tail and versions, and
 * passes every other opcode on to the base dispatcher. Text replies go through a zeroed scratch
 * buffer, and a bounded copy reaches the host's buffer only if the effect wrote to the scratch.
 */
#include "audioeffectx.h"

#include "hoststrings.h"

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                   float opt)
{
    using hoststrings::TextReply;
    switch (opcode)
    {
    case effGetEffectName:
    {
        TextReply reply(ptr, kVstMaxEffectNameLen);
        // A null host buffer answers 0 without calling the effect; otherwise the answer is 1 only
        // when the effect reports the text, which is copied out as the reply leaves scope.
        return reply && getEffectName(reply.scratch()) ? 1 : 0;
    }
    case effGetVendorString:
    {
        TextReply reply(ptr, kVstMaxVendorStrLen);
        return reply && getVendorString(reply.scratch()) ? 1 : 0;
    }
    case effGetProductString:
    {
        TextReply reply(ptr, kVstMaxProductStrLen);
        return reply && getProductString(reply.scratch()) ? 1 : 0;
    }
    case effGetVendorVersion:
        return getVendorVersion();
    case effCanDo:
    {
        if (!ptr)
            return 0;
        // The host's query may lack a terminator, so canDo sees a terminated local copy of at most
        // kScratchSize - 1 characters.
        char text[hoststrings::kScratchSize];
        hoststrings::copyText(text, static_cast<const char*>(ptr), sizeof(text));
        return canDo(text);
    }
    case effGetPlugCategory:
        return getPlugCategory();
    case effGetTailSize:
        return getGetTailSize();
    case effGetVstVersion:
        return getVstVersion();
    default:
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

bool AudioEffectX::ioChanged()
{
    return callHost(audioMasterIOChanged) != 0;
}
