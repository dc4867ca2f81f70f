#include "BaseDLL.h"

#include "ControlPoint.h"
#include "EffectWindowBase.h"
#include "Helpers.h"

#include <cstring>

using BrellixEffects::CriticalSectionScope;

namespace
{
const char kEffectName[] = "Veltrane v1.5";
const char kVendorName[] = "BrellixSoundSoftware";

bool IsParameter(VstInt32 inIndex)
{
    return inIndex >= 0 && inIndex < kNumParameters;
}
} // namespace

BaseDLL::BaseDLL(audioMasterCallback inAudioMaster)
    : AudioEffectX(inAudioMaster, kNumPrograms, kNumParameters),
      mWindow(nullptr),
      mPanBuildDelegate(this),
      mLock(BrellixEffects::CreateCriticalSection()),
      mPanCurve{},
      mPrograms(new PanProgram[kNumPrograms]),
      mInSetProgram(false),
      mNumCPsValue(0.0f),
      mNumCPs(0),
      mShapeValue(0.0f),
      mShape(kWaveShapeSine),
      mSortedPitch{},
      mSortedPan{},
      mOrder{},
      mDirty(true),
      mProgramIndex(0),
      mRate(44100.0f),
      mBuiltTable(-1),
      mBuildCount(0),
      mCleanInput{}
{
    for (int p = 0; p < kNumPrograms; ++p)
        mPrograms[p].LoadPreset(p);
    curProgram = 0;

    for (int i = 0; i < kNumControlPoints; ++i)
    {
        mCP[i] = std::make_unique<ControlPoint>(i, this);
        mOrder[i] = i;
    }

    // The window does not exist yet, so this reaches only the effect's own
    // setParameter: it takes program 0's count and shape and places the points.
    BaseDLL::setProgram(0);

    setNumInputs(2);
    setNumOutputs(2);
    canProcessReplacing(true);
    noTail(true);
    setInitialDelay(kLatency);
    setUniqueID(kVeltraneUniqueID);

    BuildPitchTable();
    mRate = ValidSampleRate(sampleRate);

    mFftLeft.SetBlockSize(kBlockSize);
    mFftRight.SetBlockSize(kBlockSize);

    // Only the left processor calls the delegate: one curve build per block
    // serves both channels.
    mFftLeft.SetBeforeProcessDelegate(&mPanBuildDelegate);

    mFirLeft.SetFilterSize(kFilterSize);
    mFirRight.SetFilterSize(kFilterSize);
    mFftLeft.SetFirFilter(&mFirLeft);
    mFftRight.SetFirFilter(&mFirRight);
}

BaseDLL::~BaseDLL() = default;

CPParams& BaseDLL::GetCPParams(int inIndex)
{
    return mPrograms[mProgramIndex].mCPParams[inIndex];
}

void BaseDLL::UpdateEditorGraph()
{
    if (EffectWindowBase* window = GetWindow())
        window->UpdateGraph();
}

void BaseDLL::RestartControlPoints()
{
    for (auto& point : mCP)
        point->Restart();
}

void BaseDLL::setParameter(VstInt32 inIndex, float inValue)
{
    if (!IsParameter(inIndex))
        return;
    CriticalSectionScope scope(*mLock);
    PanProgram& program = mPrograms[mProgramIndex];

    if (inIndex == kParamNumCPs)
    {
        program.mNumCPsValue = inValue;
        mNumCPsValue = inValue;
        mNumCPs = PanProgram::NumCPsFromValue(inValue);
    }
    else if (inIndex == kParamInterpShape)
    {
        program.mShapeValue = inValue;
        mShapeValue = inValue;
        mShape = UnitVal2WaveShape(inValue);
    }
    else
    {
        const unsigned k = KindOfParamIndex(inIndex);
        const bool changed =
            program.mCPParams[PointOfParamIndex(inIndex)].SetParam(k, false, inValue);
        // The graph draws each LFO as arrows, their length its depth and their
        // colour its rate; every other value reaches the picture through the
        // positions that UpdateEditorGraph compares.
        const bool drawnAsArrows = k == CPParams::kPanLfoAmp || k == CPParams::kPitchLfoAmp ||
                                   k == CPParams::kPanLfoFreq || k == CPParams::kPitchLfoFreq;
        EffectWindowBase* window = GetWindow();
        if (drawnAsArrows && changed && window)
            window->RedrawGraph();
        // A new start phase for one point starts every oscillator again
        // together, so that the points keep their relative timing.
        if ((k == CPParams::kPanLfoPhase || k == CPParams::kPitchLfoPhase) && !mInSetProgram)
            RestartControlPoints();
    }

    // A program switch does this once for all its values.
    if (!mInSetProgram)
    {
        UpdateControlPoints(0.0f);
        UpdateEditorGraph();
    }
    mDirty = true;
}

float BaseDLL::getParameter(VstInt32 inIndex)
{
    if (!IsParameter(inIndex))
        return 0.0f;
    if (inIndex == kParamNumCPs)
        return mNumCPsValue;
    if (inIndex == kParamInterpShape)
        return mShapeValue;
    return GetCPParams(PointOfParamIndex(inIndex)).GetParam(KindOfParamIndex(inIndex));
}

VstInt32 BaseDLL::getProgram()
{
    return mProgramIndex;
}

void BaseDLL::setProgram(VstInt32 inProgram)
{
    if (inProgram < 0 || inProgram >= kNumPrograms)
        return;
    {
        CriticalSectionScope scope(*mLock);
        mInSetProgram = true;
        curProgram = inProgram;
        mProgramIndex = inProgram;
    }
    // Each value goes through the virtual setParameter, so that the window
    // shows it; the lock is taken there, not held across the calls.
    const PanProgram& program = mPrograms[inProgram];
    setParameter(kParamNumCPs, program.mNumCPsValue);
    setParameter(kParamInterpShape, program.mShapeValue);
    for (int c = 0; c < kNumControlPoints; ++c)
    {
        for (unsigned k = 0; k < CPParams::kNumPointParameters; ++k)
            setParameter(PointParamIndex(c, static_cast<int>(k)), program.mCPParams[c].GetParam(k));
        CriticalSectionScope scope(*mLock);
        mCP[c]->Restart();
    }
    {
        CriticalSectionScope scope(*mLock);
        mInSetProgram = false;
        UpdateControlPoints(0.0f);
    }
    UpdateEditorGraph();
    // The values above were already stored in the new program, so none of
    // them counted as a change; its arrows may still differ from the last.
    if (EffectWindowBase* window = GetWindow())
        window->RedrawGraph();
}

void BaseDLL::setProgramName(char* inName)
{
    if (!inName)
        return;
    char* name = mPrograms[mProgramIndex].mName;
    std::memset(name, 0, kProgramNameSize);
    std::strncpy(name, inName, kProgramNameSize - 1);
}

void BaseDLL::getProgramName(char* outName)
{
    std::memcpy(outName, mPrograms[mProgramIndex].mName, kProgramNameSize);
    outName[kProgramNameSize - 1] = 0;
}

void BaseDLL::getParameterLabel(VstInt32 inIndex, char* outLabel)
{
    *outLabel = 0;
    if (inIndex == kParamNumCPs)
        std::strcpy(outLabel, "Num CPs");
    else if (IsPointParamIndex(inIndex))
        GetCPParams(PointOfParamIndex(inIndex)).GetParamLabel(KindOfParamIndex(inIndex), outLabel);
}

void BaseDLL::getParameterDisplay(VstInt32 inIndex, char* outText)
{
    *outText = 0;
    if (inIndex == kParamNumCPs)
        IntToText(PanProgram::NumCPsFromValue(mNumCPsValue), outText);
    else if (inIndex == kParamInterpShape)
        WaveShape2Name(outText, UnitVal2WaveShape(mShapeValue));
    else if (IsParameter(inIndex))
        GetCPParams(PointOfParamIndex(inIndex)).GetParamDisplay(KindOfParamIndex(inIndex), outText);
}

void BaseDLL::getParameterName(VstInt32 inIndex, char* outText)
{
    *outText = 0;
    if (inIndex == kParamNumCPs)
        std::strcpy(outText, "Num CPs");
    else if (inIndex == kParamInterpShape)
        std::strcpy(outText, "Interp Shape");
    else if (IsParameter(inIndex))
        GetCPParams(PointOfParamIndex(inIndex)).GetParamName(KindOfParamIndex(inIndex), outText);
}

bool BaseDLL::getEffectName(char* outName)
{
    std::strcpy(outName, kEffectName);
    return true;
}

bool BaseDLL::getVendorString(char* outText)
{
    std::strcpy(outText, kVendorName);
    return true;
}

bool BaseDLL::getProductString(char* outText)
{
    return getEffectName(outText);
}

void BaseDLL::suspend()
{
    {
        CriticalSectionScope scope(*mLock);
        RestartControlPoints();
        UpdateControlPoints(0.0f);
    }
    UpdateEditorGraph();
}

void BaseDLL::resume()
{
    {
        CriticalSectionScope scope(*mLock);
        RestartControlPoints();
        UpdateControlPoints(0.0f);
    }
    UpdateEditorGraph();
}
