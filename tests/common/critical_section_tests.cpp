/*
 * Checks the lock made by CreateCriticalSection. It covers re-entry by the thread that holds it,
 * exclusion of other threads, and release by the scope guard, including when an exception unwinds
 * the guard. Each test gets a fresh lock from the fixture.
 */
#include "CriticalSectionBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using BrellixEffects::CreateCriticalSection;
using BrellixEffects::CriticalSectionBase;
using BrellixEffects::CriticalSectionScope;

namespace
{
class CriticalSectionTest : public ::testing::Test
{
protected:
    // Owned through the base pointer, as the effects own it.
    std::unique_ptr<CriticalSectionBase> mLock{CreateCriticalSection()};
};
} // namespace

TEST_F(CriticalSectionTest, OtherThreadsWaitUntilEveryLevelIsLeft)
{
    mLock->Enter();
    mLock->Enter(); // the holder itself does not wait

    std::atomic<bool> entered{false};
    std::thread other(
        [&]
        {
            CriticalSectionScope scope(mLock.get());
            entered = true;
        });

    mLock->Leave();
    // One level is still held: the other thread must stay outside.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The 50 ms sleep gives the other thread time to try; a false here shows only that it did not
    // get in within that time.
    EXPECT_FALSE(entered.load());

    mLock->Leave();
    other.join();
    EXPECT_TRUE(entered.load());
}

TEST_F(CriticalSectionTest, ExcludesOtherThreadsFromNestedScopes)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    long counter = 0; // deliberately unguarded but for the lock
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    // Scopes take the lock both by reference and by pointer.
                    CriticalSectionScope outer(*mLock);
                    // The read and the later write are split by a nested re-entry, so any thread
                    // slipping in between would lose increments; the count reaches 4 x 2000 = 8000
                    // only if both levels keep others out.
                    const long seen = counter;
                    {
                        CriticalSectionScope inner(mLock.get());
                        counter = seen + 1;
                    }
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, kThreads * kRounds);
}

TEST_F(CriticalSectionTest, ScopeLeftByAnExceptionReleasesTheLock)
{
    try
    {
        CriticalSectionScope scope(mLock.get());
        CriticalSectionScope again(mLock.get());
        throw std::runtime_error("leave");
    }
    catch (const std::runtime_error&)
    {
    }
    // Both guards have unwound, so a thread entering directly must get in; a level left held would
    // make join wait forever.
    std::atomic<bool> entered{false};
    std::thread other(
        [&]
        {
            mLock->Enter();
            entered = true;
            mLock->Leave();
        });
    other.join();
    EXPECT_TRUE(entered.load());
}
