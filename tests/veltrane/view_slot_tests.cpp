// The slot through which other threads reach the window's graph: a view it
// replaced is released only once no use can still be running on it, and no
// use ever reaches a released one (AddressSanitizer and ThreadSanitizer
// watch the storm in CI).
#include "CBaseObject.h"
#include "ViewSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

// Counts the probes alive; a use writes into the probe it reaches.
class Probe : public CBaseObject
{
public:
    explicit Probe(std::atomic<int>& ioLive) : mLive(ioLive) { ++mLive; }
    ~Probe() override { --mLive; }
    std::atomic<int> mUses{0};

private:
    std::atomic<int>& mLive;
};

TEST(ViewSlot, AReplacedViewIsReleasedOnceNoUseIsRunning)
{
    std::atomic<int> live{0};
    {
        ViewSlot<Probe> slot;
        int uses = 0;
        slot.Use([&](Probe*) { ++uses; });
        EXPECT_EQ(uses, 0);

        slot.Publish(new Probe(live));
        slot.Publish(new Probe(live));
        EXPECT_EQ(live.load(), 1);

        Probe* second = slot.Get();
        slot.Use(
            [&](Probe* inView)
            {
                ++uses;
                EXPECT_EQ(inView, second);
                // The window reopens while this use runs: the view it holds stays.
                slot.Publish(new Probe(live));
                EXPECT_EQ(slot.ReleaseUnused(), 1u);
                EXPECT_EQ(live.load(), 2);
                ++inView->mUses;
            });
        EXPECT_EQ(uses, 1);
        EXPECT_EQ(second->mUses.load(), 1);
        EXPECT_EQ(slot.ReleaseUnused(), 0u);
        EXPECT_EQ(live.load(), 1);
        EXPECT_NE(slot.Get(), second);

        // Left kept at the end: the slot's end releases it with the current one.
        slot.Use([&](Probe*) { slot.Publish(new Probe(live)); });
        EXPECT_EQ(live.load(), 2);
    }
    EXPECT_EQ(live.load(), 0);
}

// Two threads use the slot without pause while the window's thread replaces
// its view thousands of times.
TEST(ViewSlot, UsesOnOtherThreadsNeverReachAReleasedView)
{
    std::atomic<int> live{0};
    ViewSlot<Probe> slot;
    slot.Publish(new Probe(live));
    std::atomic<bool> done{false};
    std::atomic<long> uses{0};
    std::vector<std::thread> users;
    users.reserve(2);
    for (int t = 0; t < 2; ++t)
        users.emplace_back(
            [&]
            {
                while (!done.load())
                    slot.Use(
                        [&](Probe* inView)
                        {
                            ++inView->mUses;
                            ++uses;
                        });
            });
    while (uses.load() == 0)
        std::this_thread::yield();
    for (int i = 0; i < 20000; ++i)
    {
        slot.Publish(new Probe(live));
        slot.ReleaseUnused();
    }
    done = true;
    for (std::thread& user : users)
        user.join();
    EXPECT_EQ(slot.ReleaseUnused(), 0u);
    EXPECT_EQ(live.load(), 1);
}

} // namespace
