// Base of every effect: owns the AEffect record the host sees and turns the
// host's opcodes and entries into virtual calls of the same names.
//
// Threads: the host may call the parameter entries, the dispatcher and
// processReplacing on different threads; this layer takes no lock and keeps
// no state of its own that two of them write.
#pragma once

#include "aeffect.h"

class AEffEditor;

class AudioEffect
{
public:
    AudioEffect(audioMasterCallback inAudioMaster, VstInt32 inNumPrograms, VstInt32 inNumParams);
    // Deletes the editor, if one is attached.
    virtual ~AudioEffect();

    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &cEffect; }

    // Turns one host opcode into the matching virtual call. Never trusts the
    // host: null or short text buffers, out-of-range indices and values are
    // answered without harm.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt);

    // Life cycle
    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}

    // Audio
    virtual void processReplacing(float** /*inputs*/, float** /*outputs*/, VstInt32 /*frames*/) {}
    virtual void setSampleRate(float inSampleRate) { sampleRate = inSampleRate; }
    virtual void setBlockSize(VstInt32 inBlockSize) { blockSize = inBlockSize; }
    float getSampleRate() const { return sampleRate; }
    VstInt32 getBlockSize() const { return blockSize; }

    // Parameters
    virtual void setParameter(VstInt32 /*index*/, float /*value*/) {}
    virtual float getParameter(VstInt32 /*index*/) { return 0.0f; }
    // Sets the parameter through the virtual call, then tells the host.
    virtual void setParameterAutomated(VstInt32 index, float value);
    virtual void getParameterLabel(VstInt32 /*index*/, char* label) { *label = 0; }
    virtual void getParameterDisplay(VstInt32 /*index*/, char* text) { *text = 0; }
    virtual void getParameterName(VstInt32 /*index*/, char* text) { *text = 0; }

    // Programs
    virtual VstInt32 getProgram() { return curProgram; }
    virtual void setProgram(VstInt32 program) { curProgram = program; }
    virtual void setProgramName(char* /*name*/) {}
    virtual void getProgramName(char* name) { *name = 0; }
    virtual VstInt32 getChunk(void** data, bool /*isPreset*/ = false)
    {
        *data = nullptr;
        return 0;
    }
    virtual VstInt32 setChunk(void* /*data*/, VstInt32 /*byteSize*/, bool /*isPreset*/ = false)
    {
        return 0;
    }

    // Set up, usually in the constructor
    virtual void setUniqueID(VstInt32 inId) { cEffect.uniqueID = inId; }
    virtual void setNumInputs(VstInt32 inputs) { cEffect.numInputs = inputs; }
    virtual void setNumOutputs(VstInt32 outputs) { cEffect.numOutputs = outputs; }
    virtual void canProcessReplacing(bool state = true);
    virtual void noTail(bool state = true);
    virtual void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
    // Attaches the editor (owned from now on) and tells the host there is one.
    virtual void setEditor(AEffEditor* inEditor);
    AEffEditor* getEditor() { return editor; }

    // Host services
    virtual VstInt32 getMasterVersion();
    virtual bool beginEdit(VstInt32 index);
    virtual bool endEdit(VstInt32 index);

    // A gain as decibels: "-oo" for 0 or less, else at most maxLen characters.
    static void dB2string(float value, char* text, VstInt32 maxLen);

protected:
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f);

    audioMasterCallback audioMaster;
    AEffEditor* editor = nullptr;
    float sampleRate = 44100.0f;
    VstInt32 blockSize = 1024;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 curProgram = 0;
    AEffect cEffect;
};
