// Carries parameter changes from any thread to the window's thread without
// making the sender wait.
//
// Hosts deliver parameter changes on automation and audio threads while the
// window's thread draws, handles the mouse and may close the window; only
// the window's thread may touch views. A change posted on the window's
// thread of an open window is for the caller to show at once (so a control
// that reports gets its value back before the host hears of it). A change
// posted on any other thread goes into the parameter's slot, where a later
// change replaces it, and the window's thread shows it at its next idle. A
// change posted while the window is closed is dropped: opening reads every
// value afresh.
//
// Each slot is one atomic word holding the value's bits and a pending bit,
// so post and drain are wait-free and allocate nothing; the slots are made
// once, at construction.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

class ParameterHandOver
{
public:
    explicit ParameterHandOver(int inNumParams);

    ParameterHandOver(const ParameterHandOver&) = delete;
    ParameterHandOver& operator=(const ParameterHandOver&) = delete;

    // Window's thread, when the window opens: this thread becomes the
    // window's thread and changes left from an earlier opening are dropped.
    void open();
    // Window's thread, as the window closes: changes are dropped from now on.
    void close();
    bool isOpen() const { return mOpen.load(std::memory_order_acquire) != 0; }
    bool isWindowThread() const;

    // Any thread. Answers true when the caller is the window's thread of an
    // open window and should show the change itself now; otherwise keeps the
    // change for the window's thread (or drops it while the window is
    // closed, or when the index is out of range) and answers false.
    bool post(int inIndex, float inValue);

    // Window's thread: hands every kept change to inApply (index, value), in
    // index order, and forgets it. inApply may post again (the window's
    // setParameter does); a change that another thread keeps meanwhile stays
    // for the next drain.
    template <typename Apply>
    void drain(Apply&& inApply)
    {
        if (!isOpen() || !mAnyPending.exchange(false, std::memory_order_acq_rel))
            return;
        for (int i = 0; i < mNumParams; ++i)
        {
            const uint64_t word = mSlots[i].exchange(0, std::memory_order_acq_rel);
            if (word & kPending)
                inApply(i, ValueOf(word));
        }
    }

private:
    static constexpr uint64_t kPending = uint64_t(1) << 32;

    static float ValueOf(uint64_t inWord)
    {
        const uint32_t bits = static_cast<uint32_t>(inWord);
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    void dropAll();

    int mNumParams;
    std::unique_ptr<std::atomic<uint64_t>[]> mSlots;
    std::atomic<bool> mAnyPending{false};
    // Changed by read-modify-write alone, also where post only reads it: see
    // open.
    std::atomic<unsigned> mOpen{0};
    std::atomic<std::thread::id> mWindowThread{};
};
