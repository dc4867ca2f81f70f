// Carries parameter changes from any thread to the window's thread without
// making the sender wait.
//
// Hosts deliver parameter changes on automation and audio threads while the
// window's thread draws, handles the mouse and may close the window; only
// the window's thread may touch views. A change posted on the window's
// thread of an open window is for the caller to show at once (so a control
// that reports gets its value back before the host hears of it). A change
// posted on any other thread marks the parameter pending, and the window's
// thread shows it at its next idle. A change posted while the window is
// closed is dropped: opening reads every value afresh.
//
// Only which parameters changed is handed over, not their values: the
// sender has stored its value in the effect before it posts, and the window
// shows the value the effect holds when it gets there. When two threads
// change one parameter at once, the effect keeps whichever stored last, and
// only by reading the effect does the window end on that value.
//
// Each parameter's pending mark is one atomic flag, so post and drain are
// wait-free and allocate nothing; the flags are made once, at construction.
#pragma once

#include <atomic>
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

    // Any thread, after storing the new value in the effect. Answers true
    // when the caller is the window's thread of an open window and should
    // show the change itself now; otherwise marks the parameter pending for
    // the window's thread (or drops the change while the window is closed,
    // or when the index is out of range) and answers false.
    bool post(int inIndex);

    // Window's thread: hands the index of every pending parameter to
    // inApply, in index order, and forgets it. inApply may post again (the
    // window's setParameter does); a change that another thread posts
    // meanwhile stays pending for the next drain.
    template <typename Apply>
    void drain(Apply&& inApply)
    {
        if (!isOpen() || !mAnyPending.exchange(false, std::memory_order_acq_rel))
            return;
        for (int i = 0; i < mNumParams; ++i)
            if (mPending[i].exchange(false, std::memory_order_acq_rel))
                inApply(i);
    }

private:
    void dropAll();

    int mNumParams;
    std::unique_ptr<std::atomic<bool>[]> mPending;
    std::atomic<bool> mAnyPending{false};
    // Changed by read-modify-write alone, also where post only reads it: see
    // open.
    std::atomic<unsigned> mOpen{0};
    std::atomic<std::thread::id> mWindowThread{};
};
