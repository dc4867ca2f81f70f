#pragma once

#include <atomic>

// A word that one thread writes while others read it without a lock: the
// host's getters, the window and the audio thread read single parameter
// values at any time. Each load and store is a whole word (never torn) and
// costs what a plain one does; no ordering is implied, since every reader
// only shows or uses the one value it reads.
template <typename T>
class Relaxed
{
    // The audio thread reads these and must never wait on one.
    static_assert(std::atomic<T>::is_always_lock_free, "shared words must be lock-free");

public:
    Relaxed(T inValue = T()) : mValue(inValue) {}
    Relaxed(const Relaxed& inOther) : mValue(inOther.Load()) {}

    Relaxed& operator=(const Relaxed& inOther)
    {
        Store(inOther.Load());
        return *this;
    }
    Relaxed& operator=(T inValue)
    {
        Store(inValue);
        return *this;
    }
    operator T() const { return Load(); }

    T Load() const { return mValue.load(std::memory_order_relaxed); }
    void Store(T inValue) { mValue.store(inValue, std::memory_order_relaxed); }

private:
    std::atomic<T> mValue;
};
