#pragma once

#include "BeforeProcessDelegateBase.h"
#include "CriticalSectionBase.h"
#include "CustomFirSource.h"
#include "FftOverlapAdd.h"
#include "PanProgram.h"
#include "PitchTable.h"
#include "Relaxed.h"
#include "SampleRates.h"
#include "audioeffectx.h"

#include <memory>

class ControlPoint;
class EffectWindowBase;

// Samples per block of the two processors; transforms are twice as long.
constexpr int kBlockSize = kTransformSize / 2;
// Taps of the two FIR filters; they add half that as delay.
constexpr int kFilterSize = 512;
// Both channels leave the effect this many samples after they enter: one
// block of the processors plus the filters' centre delay.
constexpr int kLatency = kBlockSize + kFilterSize / 2;
constexpr VstInt32 kVeltraneUniqueID = 0x2D2D2D94;

// The Veltrane effect: pans each pitch of its input by a curve through up
// to five moving control points, by filtering each channel with a FIR filter
// whose gains follow the curve.
//
// Threads: parameter, program, sample-rate, suspend and resume calls come on
// the host's threads (and from the window); processReplacing on the audio
// thread. mLock guards the control points, mOrder, mNumCPs, mShape and
// mDirty; it is held for the whole of setParameter and, on the audio thread,
// only while the points are advanced and re-sorted for one block. The
// getters read single stored values without it.
class BaseDLL : public AudioEffectX
{
public:
    // Throws std::bad_alloc when memory or an FFT plan cannot be had.
    explicit BaseDLL(audioMasterCallback inAudioMaster);
    ~BaseDLL() override;

    // Life cycle and audio (audio-thread calls: processReplacing only).
    void suspend() override;
    void resume() override;
    void setSampleRate(float inSampleRate) override;
    void processReplacing(float** inInputs, float** outOutputs, VstInt32 inSampleFrames) override;

    // Parameters and programs.
    void setParameter(VstInt32 inIndex, float inValue) override;
    float getParameter(VstInt32 inIndex) override;
    VstInt32 getProgram() override;
    void setProgram(VstInt32 inProgram) override;
    void setProgramName(char* inName) override;
    void getProgramName(char* outName) override;
    void getParameterLabel(VstInt32 inIndex, char* outLabel) override;
    void getParameterDisplay(VstInt32 inIndex, char* outText) override;
    void getParameterName(VstInt32 inIndex, char* outText) override;
    bool getEffectName(char* outName) override;
    bool getVendorString(char* outText) override;
    bool getProductString(char* outText) override;

    // The graph's editing: activates the next point, or removes an active
    // one and moves the later points down. Neither tells the host.
    void AddControlPoint();
    void DeleteControlPoint(int inIndex);

    // Parameter block inIndex (0 to 4) of the current program.
    CPParams& GetCPParams(int inIndex);
    const PanProgram& GetProgram(int inProgram) const { return mPrograms[inProgram]; }
    int GetNumCPs() const { return mNumCPs; }
    WaveShape GetShape() const { return mShape; }
    // A control point; read it under the lock, or on the audio thread.
    const ControlPoint& GetControlPoint(int inIndex) const { return *mCP[inIndex]; }
    int GetOrder(int inSorted) const { return mOrder[inSorted]; }
    // The left channel's desired gain per bin as of the last curve build
    // (the right channel's is one minus it); audio thread only.
    float GetLeftGain(int inBin) const { return mPanCurve[inBin]; }
    // How many times the curves have been built; audio thread only.
    long GetBuildCount() const { return mBuildCount; }

    // Called by the left processor at every block end.
    class PanBuildDelegate : public BeforeProcessDelegateBase
    {
    public:
        explicit PanBuildDelegate(BaseDLL* inOwner) : mOwner(inOwner) {}
        void BeforeProcess() override;

    private:
        BaseDLL* mOwner;
    };

protected:
    // Hands the effect the window it tells of its changes; called once, by
    // the constructor of the effect that makes the window, before any host
    // call. The window stays the SDK base's to own and delete.
    void AttachWindow(EffectWindowBase* inWindow) { mWindow = inWindow; }
    // The attached window, or null: then nothing is shown.
    EffectWindowBase* GetWindow() const { return mWindow; }
    // The window's refresh of the graph's point positions, if a window exists.
    void UpdateEditorGraph();

private:
    void BuildPanCurves();
    void UpdateControlPoints(float inDt);
    bool UpdateSortedPositions(float inDt);
    void BuildPitchTable();
    void RestartControlPoints();
    void ProcessChannel(FftOverlapAdd& ioFft, const float* inInput, float* outOutput,
                        VstInt32 inSampleFrames);

    // Written once, before any host call (AttachWindow); not owned.
    EffectWindowBase* mWindow;
    PanBuildDelegate mPanBuildDelegate;
    std::unique_ptr<BrellixEffects::CriticalSectionBase> mLock;
    FftOverlapAdd mFftLeft;
    FftOverlapAdd mFftRight;
    CustomFirSource mFirLeft;
    CustomFirSource mFirRight;
    // kNumBins + 1 gains; bins 0 and kNumBins stay 0.
    float mPanCurve[kNumBins + 1];
    // One table of bin pitches per supported sample rate, all made in the
    // constructor, so that a change of rate only selects another table and
    // the audio thread never computes or allocates one.
    std::unique_ptr<float[]> mBinPitch;
    std::unique_ptr<PanProgram[]> mPrograms;
    bool mInSetProgram;
    Relaxed<float> mNumCPsValue;
    Relaxed<int> mNumCPs;
    Relaxed<float> mShapeValue;
    Relaxed<WaveShape> mShape;
    std::unique_ptr<ControlPoint> mCP[kNumControlPoints];
    float mSortedPitch[kNumControlPoints];
    float mSortedPan[kNumControlPoints];
    // Read by the window's graph without the lock, hence whole words.
    Relaxed<int> mOrder[kNumControlPoints];
    bool mDirty;

    // The current program number as the getters and the control points read
    // it; curProgram of the base is kept equal to it.
    Relaxed<VstInt32> mProgramIndex;
    // ValidSampleRate of the host's last rate: written by setSampleRate,
    // read by the audio thread at each block end.
    Relaxed<float> mRate;
    // Audio thread only: the pitch table the curves were last built with and
    // the number of builds.
    int mBuiltTable;
    long mBuildCount;
    // Audio thread only: a block of input with non-finite samples made 0.
    float mCleanInput[kBlockSize];
};
