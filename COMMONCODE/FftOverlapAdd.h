#pragma once

#include "BeforeProcessDelegateBase.h"
#include "FftwMemory.h"
#include "FftwPlanner.h"
#include "FirFilterSourceBase.h"

#include <cstdint>
#include <memory>

// Filters one channel by overlap-add block convolution in the frequency
// domain. Input is collected in blocks of B samples; each complete block,
// padded with B zeros, is transformed, multiplied by the filter source's
// spectrum, transformed back and overlap-added into the output, which
// therefore runs B samples (plus the filter's own delay) behind the input.
//
// Not safe for concurrent use: SetBlockSize, Reset and Process of one
// processor must not overlap. Process allocates nothing and takes no lock.
class FftOverlapAdd
{
public:
    FftOverlapAdd();
    ~FftOverlapAdd() = default;

    FftOverlapAdd(const FftOverlapAdd&) = delete;
    FftOverlapAdd& operator=(const FftOverlapAdd&) = delete;

    // Sizes the processor for blocks of inBlockSize samples (transforms of
    // twice that). The same size again keeps everything, block in progress
    // included; a new size reallocates and restarts from silence. Throws
    // std::bad_alloc when memory or a plan cannot be had, and leaves the
    // processor unsized.
    void SetBlockSize(int64_t inBlockSize);
    // The filter, not owned; its bin count must be B + 1 whenever a block completes.
    void SetFirFilter(FirFilterSourceBase* inFirFilter);
    // Called once per completed block before it is filtered; not owned; may be null.
    void SetBeforeProcessDelegate(BeforeProcessDelegateBase* inBeforeProcess);

    // Filters inCount samples; any count, and inInput may equal outOutput.
    void Process(const float* inInput, float* outOutput, int64_t inCount);
    // Clears the buffers and the block position without reallocating.
    void Reset();

    int64_t GetBlockSize() const { return mBlockSize; }

private:
    void FreeBuffers();

    // The plans after the buffers they run on, so that they go first.
    FftwRealBuffer mTimeIn;
    FftwComplexBuffer mSpectrum;
    FftwRealBuffer mTimeOut;
    std::unique_ptr<float[]> mOverlap;
    FftwPlan mForwardPlan;
    FftwPlan mInversePlan;
    int64_t mBlockSize;
    int64_t mFftSize;
    int64_t mComplexSize;
    int64_t mPos;
    float mScale;
    FirFilterSourceBase* mFirFilter;
    BeforeProcessDelegateBase* mBeforeProcess;
};
