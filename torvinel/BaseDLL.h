// The Torvinel effect: sixteen programs of nine parameters, the groove motion
// and a stereo phase vocoder that mixes the grooves, a matching dry path, and
// the life cycle that lets a change of render level or groove count rebuild
// the frame layout without ever blocking the audio thread.
//
// Threads: processReplacing and everything under it run on the audio thread.
// Parameter and program calls come on any thread; while the effect processes
// they only store raw values, which the audio thread applies at the start of
// its next block. The words other threads read while audio runs (the raw
// values, the groove phase and count, the deferral flag) are Relaxed words:
// each is read whole and no reader relies on an order between them.
#pragma once

#include "GrooveProgram.h"
#include "Relaxed.h"
#include "VocoderChannel.h"
#include "audioeffectx.h"

#include <cstdint>
#include <memory>
#include <vector>

class BaseDLL : public AudioEffectX
{
public:
    // Throws std::bad_alloc when memory or an FFT plan cannot be had.
    explicit BaseDLL(audioMasterCallback inAudioMaster);
    ~BaseDLL() override;

    // Life cycle and audio (audio-thread calls: processReplacing only).
    void suspend() override;
    void resume() override;
    void setBlockSize(VstInt32 inBlockSize) override;
    void processReplacing(float** inInputs, float** outOutputs, VstInt32 inSampleFrames) override;

    // Parameters and programs.
    void setParameter(VstInt32 inIndex, float inValue) override;
    float getParameter(VstInt32 inIndex) override;
    void setProgram(VstInt32 inProgram) override;
    void setProgramName(char* inName) override;
    void getProgramName(char* outName) override;
    void getParameterLabel(VstInt32 inIndex, char* outLabel) override;
    void getParameterDisplay(VstInt32 inIndex, char* outText) override;
    void getParameterName(VstInt32 inIndex, char* outText) override;
    bool getEffectName(char* outName) override;
    bool getVendorString(char* outText) override;
    bool getProductString(char* outText) override;

    // Groove motion. UpdateGrooves belongs to the audio thread (once per
    // analysis frame); the others only read and serve the helix picture too.
    void UpdateGrooves(float inDt);
    float BiasPosition(float inX) const;
    float UnbiasPosition(float inX) const;
    float FadeShape(float inX) const;
    float GrooveFade(float inX, float inVolumeBias) const;
    float HelixAngle(float inT) const;

    float GetGroovePhase() const { return mGroovePhase; }
    int GetNumGrooves() const { return mNumGrooves; }
    // Valid for grooves 0 to GetNumGrooves() - 1 after the first frame.
    float GetGrooveRatio(int inGroove) const { return mGrooves.mRatio[inGroove]; }
    float GetGrooveGain(int inGroove) const { return mGrooves.mGain[inGroove]; }
    // The audio thread's to change while processing runs.
    int GetOverlapFactor() const { return mOverlapFactor; }

    // The form of the frame's loops, the fastest this processor runs unless
    // a measurement asks for another; only while no block is processed.
    void UseKernels(KernelSet inKernels);

protected:
    // One block of at most the input copies' length: applies a pending
    // reconfiguration, then runs the vocoder on both channels.
    virtual void ProcessBlock(float** inInputs, float** outOutputs, int64_t inSampleFrames);

private:
    float Param(int inIndex) const { return mParams[inIndex]; }
    void Reconfigure();
    void ResetEngine();
    void ClearBuffers();
    void ReplaceInputCopies(int inLength);

    std::unique_ptr<GrooveProgram[]> mPrograms;
    Relaxed<float> mParams[kNumParameters];
    int mOverlapFactor = 4;
    Relaxed<int> mNumGrooves{4};
    Relaxed<float> mGroovePhase{0.5f};
    // The grooves' ratios and gains, and the source bins both channels' frames
    // read, once per frame.
    GrooveSources mGrooves = {};
    Relaxed<bool> mDeferReconfigure{true};
    VocoderChannel mChannels[2];
    std::vector<float> mHannWindow;
    std::unique_ptr<float[]> mInputCopy[2];
    int mInputCopyLength = 0;
    int64_t mFifoPos = 0;
};
