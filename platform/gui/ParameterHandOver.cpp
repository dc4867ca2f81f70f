#include "ParameterHandOver.h"

ParameterHandOver::ParameterHandOver(int inNumParams)
    : mNumParams(inNumParams > 0 ? inNumParams : 0),
      mPending(new std::atomic<bool>[static_cast<size_t>(mNumParams > 0 ? mNumParams : 1)])
{
    for (int i = 0; i < mNumParams; ++i)
        mPending[i].store(false, std::memory_order_relaxed);
}

void ParameterHandOver::open()
{
    mWindowThread.store(std::this_thread::get_id(), std::memory_order_release);
    dropAll();
    // The window reads every value after this; a sender stores its value in
    // the effect before it posts. Were the two only a store and a load, each
    // side could miss the other's store (the window reads the old value, the
    // sender still sees the window closed) and the change would never be
    // shown. As read-modify-writes of one word they are ordered: either the
    // sender sees the window open, or the window, taking over the sender's
    // release, reads the sender's value.
    mOpen.exchange(1, std::memory_order_acq_rel);
}

void ParameterHandOver::close()
{
    mOpen.exchange(0, std::memory_order_acq_rel);
    dropAll();
}

bool ParameterHandOver::isWindowThread() const
{
    return mWindowThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

bool ParameterHandOver::post(int inIndex)
{
    if (inIndex < 0 || inIndex >= mNumParams)
        return false;
    // A read-modify-write that changes nothing, for the ordering (see open).
    if (mOpen.fetch_add(0, std::memory_order_acq_rel) == 0)
        return false;
    // Shown now. A change posted earlier from another thread stays pending:
    // the editor shows the effect's value for it at the next idle, which is
    // this one's or a later one, whichever the effect stored last.
    if (isWindowThread())
        return true;
    mPending[inIndex].store(true, std::memory_order_release);
    mAnyPending.store(true, std::memory_order_release);
    return false;
}

void ParameterHandOver::dropAll()
{
    mAnyPending.store(false, std::memory_order_release);
    for (int i = 0; i < mNumParams; ++i)
        mPending[i].store(false, std::memory_order_release);
}
