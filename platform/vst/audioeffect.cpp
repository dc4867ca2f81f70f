#include "audioeffect.h"

#include "aeffeditor.h"
#include "hoststrings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{

AudioEffect* effectOf(AEffect* inEffect)
{
    return inEffect ? static_cast<AudioEffect*>(inEffect->object) : nullptr;
}

VstIntPtr dispatchEntry(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                        float opt)
{
    AudioEffect* effect = effectOf(e);
    return effect ? effect->dispatcher(opcode, index, value, ptr, opt) : 0;
}

// Every channel the effect declared must come with a buffer.
bool channelsPresent(float** inChannels, VstInt32 inCount)
{
    if (!inChannels)
        return inCount <= 0;
    for (VstInt32 c = 0; c < inCount; ++c)
        if (!inChannels[c])
            return false;
    return true;
}

void processEntry(AEffect* e, float** inputs, float** outputs, VstInt32 frames)
{
    // A zero-length or bufferless block carries nothing to process.
    AudioEffect* effect = effectOf(e);
    if (effect && frames > 0 && inputs && outputs && channelsPresent(inputs, e->numInputs) &&
        channelsPresent(outputs, e->numOutputs))
        effect->processReplacing(inputs, outputs, frames);
}

void setParameterEntry(AEffect* e, VstInt32 index, float value)
{
    AudioEffect* effect = effectOf(e);
    // A value that is not a number cannot be mapped to any setting; drop it.
    // The interface's range is 0 to 1: a value beyond it would pick a choice
    // or a table entry that does not exist, so it is held to the nearest end.
    if (effect && index >= 0 && index < e->numParams && std::isfinite(value))
        effect->setParameter(index, std::min(1.0f, std::max(0.0f, value)));
}

float getParameterEntry(AEffect* e, VstInt32 index)
{
    AudioEffect* effect = effectOf(e);
    return (effect && index >= 0 && index < e->numParams) ? effect->getParameter(index) : 0.0f;
}

// Effects take the whole number of hertz of the rate; a rate that is not a
// positive number that fits one would make that conversion meaningless.
bool usableSampleRate(float inRate)
{
    return std::isfinite(inRate) && inRate > 0.0f && inRate < 2147483648.0f;
}

// Effects allocate per-block buffers of this size; beyond any host's real
// block size it could only exhaust memory.
constexpr VstIntPtr kMaxBlockSize = 1 << 20;

} // namespace

AudioEffect::AudioEffect(audioMasterCallback inAudioMaster, VstInt32 inNumPrograms,
                         VstInt32 inNumParams)
    : audioMaster(inAudioMaster), numPrograms(inNumPrograms), numParams(inNumParams)
{
    std::memset(&cEffect, 0, sizeof(cEffect));
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEntry;
    cEffect.process = processEntry;
    cEffect.setParameter = setParameterEntry;
    cEffect.getParameter = getParameterEntry;
    cEffect.numPrograms = inNumPrograms;
    cEffect.numParams = inNumParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = 0x4E6f4944; // 'NoID': every effect sets its own
    cEffect.version = 1;
    cEffect.processReplacing = processEntry;
}

AudioEffect::~AudioEffect()
{
    delete editor;
    editor = nullptr;
}

void AudioEffect::canProcessReplacing(bool state)
{
    if (state)
        cEffect.flags |= effFlagsCanReplacing;
    else
        cEffect.flags &= ~effFlagsCanReplacing;
}

void AudioEffect::noTail(bool state)
{
    if (state)
        cEffect.flags |= effFlagsNoSoundInStop;
    else
        cEffect.flags &= ~effFlagsNoSoundInStop;
}

AEffEditor::~AEffEditor()
{
    if (effect && effect->getEditor() == this)
        effect->setEditor(nullptr);
}

void AudioEffect::setEditor(AEffEditor* inEditor)
{
    editor = inEditor;
    if (editor)
        cEffect.flags |= effFlagsHasEditor;
    else
        cEffect.flags &= ~effFlagsHasEditor;
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                float opt)
{
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstInt32 AudioEffect::getMasterVersion()
{
    VstInt32 version = static_cast<VstInt32>(callHost(audioMasterVersion));
    return version ? version : 1;
}

bool AudioEffect::beginEdit(VstInt32 index)
{
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffect::endEdit(VstInt32 index)
{
    return callHost(audioMasterEndEdit, index) != 0;
}

void AudioEffect::dB2string(float value, char* text, VstInt32 maxLen)
{
    if (!text || maxLen <= 0)
        return;
    char buffer[64];
    if (!(value > 0.0f))
        std::snprintf(buffer, sizeof(buffer), "-oo");
    else
        std::snprintf(buffer, sizeof(buffer), "%.2f",
                      20.0 * std::log10(static_cast<double>(value)));
    // The host's buffer holds maxLen characters and a terminator.
    hoststrings::copyText(text, buffer, static_cast<size_t>(maxLen) + 1);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt)
{
    using hoststrings::TextReply;
    const bool paramInRange = index >= 0 && index < numParams;
    switch (opcode)
    {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        delete this;
        return 1;
    case effSetProgram:
        if (value >= 0 && value < numPrograms)
            setProgram(static_cast<VstInt32>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
    {
        if (!ptr)
            return 0;
        // Program names are 23 characters at most; reading no further
        // also keeps a text without terminator from being overread.
        char name[hoststrings::kScratchSize] = {};
        hoststrings::copyText(name, static_cast<const char*>(ptr), kVstMaxProgNameLen);
        setProgramName(name);
        return 0;
    }
    case effGetProgramName:
    {
        TextReply reply(ptr, kVstMaxProgNameLen);
        if (reply)
            getProgramName(reply.scratch());
        return 0;
    }
    case effGetParamLabel:
    {
        TextReply reply(ptr, hoststrings::kParamTextLen);
        if (reply && paramInRange)
            getParameterLabel(index, reply.scratch());
        return 0;
    }
    case effGetParamDisplay:
    {
        TextReply reply(ptr, hoststrings::kParamTextLen);
        if (reply && paramInRange)
            getParameterDisplay(index, reply.scratch());
        return 0;
    }
    case effGetParamName:
    {
        TextReply reply(ptr, hoststrings::kParamTextLen);
        if (reply && paramInRange)
            getParameterName(index, reply.scratch());
        return 0;
    }
    case effSetSampleRate:
        if (usableSampleRate(opt))
            setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        if (value > 0 && value <= kMaxBlockSize)
            setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        if (value == 0)
            suspend();
        else
            resume();
        return 0;
    case effEditGetRect:
        if (!ptr)
            return 0;
        if (!editor)
        {
            *static_cast<ERect**>(ptr) = nullptr;
            return 0;
        }
        return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        // A window needs a parent window to live in.
        return editor && ptr && editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (editor)
            editor->close();
        return 0;
    case effEditIdle:
        if (editor)
            editor->idle();
        return 0;
    case effIdentify:
        return 0x4E764566; // 'NvEf'
    case effGetChunk:
        if (!ptr)
            return 0;
        return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
        if (!ptr)
            return 0;
        return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    case effCanBeAutomated:
        return 1;
    default:
        return 0;
    }
}
