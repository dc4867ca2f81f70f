#include "audioeffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "aeffeditor.h"
#include "hoststrings.h"

namespace {

AudioEffect* effectOf(AEffect* inEffect) {
    return inEffect ? static_cast<AudioEffect*>(inEffect->object) : nullptr;
}

VstIntPtr dispatchEntry(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                        float opt) {
    AudioEffect* effect = effectOf(e);
    return effect ? effect->dispatcher(opcode, index, value, ptr, opt) : 0;
}

void processEntry(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
    // A zero-length or bufferless block carries nothing to process.
    AudioEffect* effect = effectOf(e);
    if (effect && inputs && outputs && frames > 0) effect->processReplacing(inputs, outputs, frames);
}

void setParameterEntry(AEffect* e, VstInt32 index, float value) {
    AudioEffect* effect = effectOf(e);
    // A value that is not a number cannot be mapped to any setting; drop it.
    if (effect && index >= 0 && index < e->numParams && std::isfinite(value))
        effect->setParameter(index, value);
}

float getParameterEntry(AEffect* e, VstInt32 index) {
    AudioEffect* effect = effectOf(e);
    return (effect && index >= 0 && index < e->numParams) ? effect->getParameter(index) : 0.0f;
}

}  // namespace

AudioEffect::AudioEffect(audioMasterCallback inAudioMaster, VstInt32 inNumPrograms,
                         VstInt32 inNumParams)
    : audioMaster(inAudioMaster), numPrograms(inNumPrograms), numParams(inNumParams) {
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
    cEffect.uniqueID = 0x4E6f4944;  // 'NoID': every effect sets its own
    cEffect.version = 1;
    cEffect.processReplacing = processEntry;
}

AudioEffect::~AudioEffect() {
    delete editor;
    editor = nullptr;
}

void AudioEffect::canProcessReplacing(bool state) {
    if (state)
        cEffect.flags |= effFlagsCanReplacing;
    else
        cEffect.flags &= ~effFlagsCanReplacing;
}

void AudioEffect::noTail(bool state) {
    if (state)
        cEffect.flags |= effFlagsNoSoundInStop;
    else
        cEffect.flags &= ~effFlagsNoSoundInStop;
}

void AudioEffect::setEditor(AEffEditor* inEditor) {
    editor = inEditor;
    if (editor)
        cEffect.flags |= effFlagsHasEditor;
    else
        cEffect.flags &= ~effFlagsHasEditor;
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                float opt) {
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstInt32 AudioEffect::getMasterVersion() {
    VstInt32 version = static_cast<VstInt32>(callHost(audioMasterVersion));
    return version ? version : 1;
}

bool AudioEffect::beginEdit(VstInt32 index) {
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffect::endEdit(VstInt32 index) {
    return callHost(audioMasterEndEdit, index) != 0;
}

void AudioEffect::dB2string(float value, char* text, VstInt32 maxLen) {
    if (!text || maxLen <= 0) return;
    char buffer[64];
    if (!(value > 0.0f))
        std::snprintf(buffer, sizeof(buffer), "-oo");
    else
        std::snprintf(buffer, sizeof(buffer), "%.2f", 20.0 * std::log10(static_cast<double>(value)));
    // The host's buffer holds maxLen characters and a terminator.
    hoststrings::copyText(text, buffer, static_cast<size_t>(maxLen) + 1);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt) {
    using hoststrings::TextReply;
    const bool paramInRange = index >= 0 && index < numParams;
    switch (opcode) {
        case effOpen:
            open();
            return 0;
        case effClose:
            close();
            delete this;
            return 1;
        case effSetProgram:
            if (value >= 0 && value < numPrograms) setProgram(static_cast<VstInt32>(value));
            return 0;
        case effGetProgram:
            return getProgram();
        case effSetProgramName: {
            if (!ptr) return 0;
            char name[hoststrings::kScratchSize];
            hoststrings::copyText(name, static_cast<const char*>(ptr), sizeof(name));
            setProgramName(name);
            return 0;
        }
        case effGetProgramName: {
            TextReply reply(ptr, kVstMaxProgNameLen);
            if (reply) getProgramName(reply.scratch());
            return 0;
        }
        case effGetParamLabel: {
            TextReply reply(ptr, hoststrings::kParamTextLen);
            if (reply && paramInRange) getParameterLabel(index, reply.scratch());
            return 0;
        }
        case effGetParamDisplay: {
            TextReply reply(ptr, hoststrings::kParamTextLen);
            if (reply && paramInRange) getParameterDisplay(index, reply.scratch());
            return 0;
        }
        case effGetParamName: {
            TextReply reply(ptr, hoststrings::kParamTextLen);
            if (reply && paramInRange) getParameterName(index, reply.scratch());
            return 0;
        }
        case effSetSampleRate:
            setSampleRate(opt);
            return 0;
        case effSetBlockSize:
            setBlockSize(static_cast<VstInt32>(value));
            return 0;
        case effMainsChanged:
            if (value == 0)
                suspend();
            else
                resume();
            return 0;
        case effEditGetRect:
            if (!editor || !ptr) return 0;
            return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        case effEditOpen:
            return editor && editor->open(ptr) ? 1 : 0;
        case effEditClose:
            if (editor) editor->close();
            return 0;
        case effEditIdle:
            if (editor) editor->idle();
            return 0;
        case effIdentify:
            return 0x4E764566;  // 'NvEf'
        case effGetChunk:
            if (!ptr) return 0;
            return getChunk(static_cast<void**>(ptr), index != 0);
        case effSetChunk:
            if (!ptr) return 0;
            return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
        case effCanBeAutomated:
            return 1;
        default:
            return 0;
    }
}
