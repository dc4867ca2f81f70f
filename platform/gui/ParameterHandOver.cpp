#include "ParameterHandOver.h"

ParameterHandOver::ParameterHandOver(int inNumParams)
    : mNumParams(inNumParams > 0 ? inNumParams : 0),
      mSlots(new std::atomic<uint64_t>[static_cast<size_t>(mNumParams > 0 ? mNumParams : 1)])
{
    for (int i = 0; i < mNumParams; ++i)
        mSlots[i].store(0, std::memory_order_relaxed);
}

void ParameterHandOver::open()
{
    mWindowThread.store(std::this_thread::get_id(), std::memory_order_release);
    dropAll();
    mOpen.store(true, std::memory_order_release);
}

void ParameterHandOver::close()
{
    mOpen.store(false, std::memory_order_release);
    dropAll();
}

bool ParameterHandOver::isWindowThread() const
{
    return mWindowThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

bool ParameterHandOver::post(int inIndex, float inValue)
{
    if (inIndex < 0 || inIndex >= mNumParams || !isOpen())
        return false;
    if (isWindowThread())
    {
        // Shown now: a change kept earlier from another thread is older and
        // must not come back over it at the next idle.
        mSlots[inIndex].store(0, std::memory_order_release);
        return true;
    }
    uint32_t bits;
    std::memcpy(&bits, &inValue, sizeof(bits));
    mSlots[inIndex].store(kPending | bits, std::memory_order_release);
    mAnyPending.store(true, std::memory_order_release);
    return false;
}

void ParameterHandOver::dropAll()
{
    mAnyPending.store(false, std::memory_order_release);
    for (int i = 0; i < mNumParams; ++i)
        mSlots[i].store(0, std::memory_order_release);
}
