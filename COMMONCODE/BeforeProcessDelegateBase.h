#pragma once

// Hook that an FftOverlapAdd calls once per completed block, just before it
// filters that block, so that its owner can change the filter in step with
// the blocks.
class BeforeProcessDelegateBase
{
public:
    virtual ~BeforeProcessDelegateBase() {}

    virtual void BeforeProcess() = 0;
};
