// The sound of the effect: the per-block point motion, the pan curves and
// the two channel filters.
#include "BaseDLL.h"
#include "ControlPoint.h"
#include "EffectWindowBase.h"
#include "FiniteSamples.h"
#include "Helpers.h"
#include "InterpolateByShape.h"

using BrellixEffects::CriticalSectionScope;

namespace
{
// The right channel's gain for a pan position: (pan + 1) / 2 held to 0..1
// (the left channel's is one minus it).
inline float PanToRightGain(float inPan)
{
    const float gain = (inPan + 1.0f) * 0.5f;
    const float atMostOne = gain < 1.0f ? gain : 1.0f;
    return 0.0f > atMostOne ? 0.0f : atMostOne;
}
} // namespace

void BaseDLL::PanBuildDelegate::BeforeProcess()
{
    mOwner->BuildPanCurves();
}

void BaseDLL::BuildPitchTable()
{
    mBinPitch.reset(new float[kNumValidSampleRates * kNumBins]);
    for (int r = 0; r < kNumValidSampleRates; ++r)
        FillPitchTable(static_cast<float>(kValidSampleRates[r]), mBinPitch.get() + r * kNumBins);
}

void BaseDLL::setSampleRate(float inSampleRate)
{
    AudioEffectX::setSampleRate(inSampleRate);
    // Read at the next block end; the curves follow the new bin pitches then.
    mRate = ValidSampleRate(inSampleRate);
}

void BaseDLL::UpdateControlPoints(float inDt)
{
    const int numCPs = mNumCPs;
    for (int i = 0; i < numCPs; ++i)
    {
        mCP[i]->Advance(inDt);
        // Insertion sort by current pitch; equal pitches stay in index order.
        const float pitch = mCP[i]->mPitch;
        int j = i;
        while (j > 0 && mCP[mOrder[j - 1]]->mPitch > pitch)
        {
            mOrder[j] = mOrder[j - 1];
            --j;
        }
        mOrder[j] = i;
    }
}

bool BaseDLL::UpdateSortedPositions(float inDt)
{
    UpdateControlPoints(inDt);
    bool changed = false;
    const int numCPs = mNumCPs;
    for (int k = 0; k < numCPs; ++k)
    {
        const ControlPoint& point = *mCP[mOrder[k]];
        if (!(point.mPitch == mSortedPitch[k]) || !(point.mPan == mSortedPan[k]))
            changed = true;
        mSortedPitch[k] = point.mPitch;
        mSortedPan[k] = point.mPan;
    }
    return changed;
}

void BaseDLL::BuildPanCurves()
{
    // mRate always holds a supported rate; the fallback only guards the index.
    const float rate = mRate;
    const int supported = ValidSampleRateIndex(rate);
    const int table = supported >= 0 ? supported : ValidSampleRateIndex(44100.0f);
    const float dt = static_cast<float>(kBlockSize) / rate;

    int numCPs;
    WaveShape shape;
    bool dirty;
    bool changed;
    {
        CriticalSectionScope scope(*mLock);
        numCPs = mNumCPs;
        shape = mShape;
        dirty = mDirty;
        mDirty = false;
        changed = UpdateSortedPositions(dt);
    }
    if (!changed && !dirty && table == mBuiltTable)
        return;
    mBuiltTable = table;
    ++mBuildCount;

    // Bin pitches rise with the bin and the points are sorted by pitch, so
    // the bins fall into runs: those at or below the lowest point, those
    // above each point up to the next, and those above the highest point.
    // mPanCurve first takes each bin's pan, then its right-channel gain.
    const float* binPitch = mBinPitch.get() + table * kNumBins;
    int i = 1;
    if (numCPs == 0)
    {
        for (; i < kNumBins; ++i)
            mPanCurve[i] = 0.0f;
    }
    else
    {
        for (; i < kNumBins && !(binPitch[i] > mSortedPitch[0]); ++i)
            mPanCurve[i] = mSortedPan[0];
        for (int j = 1; j < numCPs; ++j)
        {
            const int first = i;
            while (i < kNumBins && !(binPitch[i] > mSortedPitch[j]))
                ++i;
            InterpolateRunByShape(shape, mSortedPitch[j - 1], mSortedPan[j - 1], mSortedPitch[j],
                                  mSortedPan[j], binPitch + first, mPanCurve + first, i - first);
        }
        for (; i < kNumBins; ++i)
            mPanCurve[i] = mSortedPan[numCPs - 1];
    }
    for (i = 1; i < kNumBins; ++i)
        mPanCurve[i] = PanToRightGain(mPanCurve[i]);

    mFirRight.SetDesiredFrequencyResponse(mPanCurve, kNumBins);
    for (i = 1; i < kNumBins; ++i)
        mPanCurve[i] = 1.0f - mPanCurve[i];
    mFirLeft.SetDesiredFrequencyResponse(mPanCurve, kNumBins);
}

void BaseDLL::ProcessChannel(FftOverlapAdd& ioFft, const float* inInput, float* outOutput,
                             VstInt32 inSampleFrames)
{
    for (VstInt32 done = 0; done < inSampleFrames;)
    {
        const VstInt32 count =
            inSampleFrames - done < kBlockSize ? inSampleFrames - done : kBlockSize;
        CopyFinite(inInput + done, mCleanInput, count);
        ioFft.Process(mCleanInput, outOutput + done, count);
        done += count;
    }
}

void BaseDLL::processReplacing(float** inInputs, float** outOutputs, VstInt32 inSampleFrames)
{
    if (EffectWindowBase* window = GetWindow())
        window->UpdateGraph();
    if (!inInputs[0] || !inInputs[1] || !outOutputs[0] || !outOutputs[1])
        return;
    // Left first: its block ends build both channels' curves, which the right
    // processor then meets at the same block ends within this call.
    ProcessChannel(mFftLeft, inInputs[0], outOutputs[0], inSampleFrames);
    ProcessChannel(mFftRight, inInputs[1], outOutputs[1], inSampleFrames);
}
