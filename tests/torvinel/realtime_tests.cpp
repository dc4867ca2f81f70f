// The audio path allocates nothing and takes no lock: every allocation
// function, and the mutex lock everything above the C library goes through,
// is replaced here by one that counts the calls the watched thread makes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <mutex>
#include <new>

#include "TestHost.h"

namespace {

thread_local bool tWatching = false;
long gAllocations = 0;  // written by the watched thread only
long gLocks = 0;        // likewise

void Count() {
    if (tWatching) ++gAllocations;
}

// Unused in sanitizer builds, which keep their own mutex calls.
[[maybe_unused]] void CountLock() {
    if (tWatching) ++gLocks;
}

// Counts what the calling thread allocates and locks while it lives.
class Watch {
public:
    Watch() {
        gAllocations = 0;
        gLocks = 0;
        tWatching = true;
    }
    ~Watch() { tWatching = false; }
    long Count() const { return gAllocations; }
    long Locks() const { return gLocks; }
};

}  // namespace

void* operator new(std::size_t inSize) {
    Count();
    if (void* memory = std::malloc(inSize ? inSize : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t inSize) { return operator new(inSize); }
void* operator new(std::size_t inSize, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(inSize ? inSize : 1);
}
void* operator new[](std::size_t inSize, const std::nothrow_t& inTag) noexcept {
    return operator new(inSize, inTag);
}
void operator delete(void* inMemory) noexcept {
    if (inMemory) Count();
    std::free(inMemory);
}
void operator delete[](void* inMemory) noexcept { operator delete(inMemory); }
void operator delete(void* inMemory, std::size_t) noexcept { operator delete(inMemory); }
void operator delete[](void* inMemory, std::size_t) noexcept { operator delete(inMemory); }

// The C allocator too, where no sanitizer owns it.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t inSize) {
    Count();
    return __libc_malloc(inSize);
}
void* calloc(std::size_t inCount, std::size_t inSize) {
    Count();
    return __libc_calloc(inCount, inSize);
}
void* realloc(void* inMemory, std::size_t inSize) {
    Count();
    return __libc_realloc(inMemory, inSize);
}
void free(void* inMemory) {
    if (inMemory) Count();
    __libc_free(inMemory);
}

// std::mutex, FFTW's planner lock and any other pthread mutex of ours end up
// here; the C library's own one lies behind it.
using MutexCall = int (*)(pthread_mutex_t*);
MutexCall RealMutexCall(MutexCall& ioCall, const char* inName) {
    if (!ioCall) ioCall = reinterpret_cast<MutexCall>(dlsym(RTLD_NEXT, inName));
    return ioCall;
}
MutexCall gRealLock = nullptr;
MutexCall gRealTryLock = nullptr;

int pthread_mutex_lock(pthread_mutex_t* inMutex) {
    CountLock();
    return RealMutexCall(gRealLock, "pthread_mutex_lock")(inMutex);
}
int pthread_mutex_trylock(pthread_mutex_t* inMutex) {
    CountLock();
    return RealMutexCall(gRealTryLock, "pthread_mutex_trylock")(inMutex);
}
}
constexpr bool kCountsLocks = true;
#else
// The sanitizers intercept the mutex calls themselves.
constexpr bool kCountsLocks = false;
#endif

namespace {

using torvineltest::MakeEffect;

TEST(AudioThread, TheCountersSeeAllocationsAndLocks) {
    long allocations = 0, locks = 0;
    {
        Watch watch;
        delete new int(3);
        void* memory = std::malloc(16);
        std::free(memory);
        std::mutex mutex;
        { std::lock_guard<std::mutex> guard(mutex); }
        if (mutex.try_lock()) mutex.unlock();
        allocations = watch.Count();
        locks = watch.Locks();
    }
    EXPECT_GE(allocations, 2);
    if (kCountsLocks) {
        EXPECT_EQ(locks, 2);
    }
}

TEST(AudioThread, ProcessingNeverAllocatesNorLocks) {
    auto effect = MakeEffect();
    effect->setBlockSize(512);
    effect->setParameter(kDryOutLvl, 0.5f);
    effect->resume();
    std::vector<float> left(3000), right(3000), outLeft(3000), outRight(3000);
    for (size_t i = 0; i < left.size(); ++i) left[i] = right[i] = (i % 97) / 97.0f - 0.5f;
    float* ins[2] = {left.data(), right.data()};
    float* outs[2] = {outLeft.data(), outRight.data()};

    long count = 0;
    long locks = 0;
    auto process = [&](VstInt32 inFrames) {
        Watch watch;
        for (int block = 0; block < 8; ++block) effect->processReplacing(ins, outs, inFrames);
        count += watch.Count();
        locks += watch.Locks();
    };
    process(512);
    // Reconfigurations run on the audio thread at the next block.
    effect->setParameter(kRenderLevel, 0.85f);
    effect->setParameter(kNumGrooves, 1.0f);
    process(512);
    // Longer than the input copies: processed in pieces.
    process(3000);
    effect->setParameter(kRenderLevel, 0.1f);
    process(1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(locks, 0);
}

}  // namespace
