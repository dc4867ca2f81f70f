// Hands one view of the window's thread to other threads, which may only
// use it briefly (the audio thread refreshes the graph in every processing
// call), and releases each view it replaced as soon as no such use can
// still be running on it.
//
// A user counts itself in before it reads the slot and out when it is done,
// both wait-free, and allocates nothing. The window's thread, having taken a
// view out of the slot, releases it once it sees no user counted in: every
// use that could have read the old view counted itself in before reading it
// and has counted itself out since. A use still running leaves the release
// to a later call, so the window's thread never waits either.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

template <typename View>
class ViewSlot
{
public:
    ViewSlot() = default;
    ViewSlot(const ViewSlot&) = delete;
    ViewSlot& operator=(const ViewSlot&) = delete;

    // Only when no use can run any more (the effect has stopped calling):
    // releases the view in the slot and every replaced one.
    ~ViewSlot()
    {
        if (View* view = mView.exchange(nullptr))
            view->forget();
        for (View* view : mReplaced)
            view->forget();
    }

    // Window's thread: inView, whose reference the slot takes over, is the
    // one handed out from now on; the view it replaces is released as soon
    // as no use can still be running on it.
    void Publish(View* inView)
    {
        mReplaced.reserve(mReplaced.size() + 1);
        if (View* replaced = mView.exchange(inView))
            mReplaced.push_back(replaced);
        ReleaseUnused();
    }

    // Window's thread: the view in the slot, or null.
    View* Get() const { return mView.load(); }

    // Any thread: inUse (view) on the view in the slot, if there is one.
    template <typename Action>
    void Use(Action&& inUse)
    {
        mUsers.fetch_add(1);
        if (View* view = mView.load())
            inUse(view);
        mUsers.fetch_sub(1);
    }

    // Window's thread: releases the replaced views if no use is running;
    // answers how many are still kept.
    std::size_t ReleaseUnused()
    {
        if (!mReplaced.empty() && mUsers.load() == 0)
        {
            for (View* view : mReplaced)
                view->forget();
            mReplaced.clear();
        }
        return mReplaced.size();
    }

private:
    // Sequentially consistent throughout: a user's count, its read of the
    // slot, the window's thread's exchange and its read of the count must
    // fall in one order for the reasoning above to hold.
    std::atomic<View*> mView{nullptr};
    std::atomic<int32_t> mUsers{0};
    // Taken out of the slot, not yet released (window's thread only).
    std::vector<View*> mReplaced;
};
