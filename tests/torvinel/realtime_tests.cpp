// The audio path allocates nothing: every allocation function is replaced
// here by one that counts the calls the watched thread makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "TestHost.h"

namespace {

thread_local bool tWatching = false;
long gAllocations = 0;  // written by the watched thread only

void Count() {
    if (tWatching) ++gAllocations;
}

// Counts what the calling thread allocates while it lives.
class Watch {
public:
    Watch() {
        gAllocations = 0;
        tWatching = true;
    }
    ~Watch() { tWatching = false; }
    long Count() const { return gAllocations; }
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
}
#endif

namespace {

using torvineltest::MakeEffect;

TEST(AudioThread, TheCounterSeesAllocations) {
    Watch watch;
    delete new int(3);
    void* memory = std::malloc(16);
    std::free(memory);
    EXPECT_GE(watch.Count(), 2);
}

TEST(AudioThread, ProcessingNeverAllocates) {
    auto effect = MakeEffect();
    effect->setBlockSize(512);
    effect->setParameter(kDryOutLvl, 0.5f);
    effect->resume();
    std::vector<float> left(3000), right(3000), outLeft(3000), outRight(3000);
    for (size_t i = 0; i < left.size(); ++i) left[i] = right[i] = (i % 97) / 97.0f - 0.5f;
    float* ins[2] = {left.data(), right.data()};
    float* outs[2] = {outLeft.data(), outRight.data()};

    long count = 0;
    auto process = [&](VstInt32 inFrames) {
        Watch watch;
        for (int block = 0; block < 8; ++block) effect->processReplacing(ins, outs, inFrames);
        count += watch.Count();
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
}

}  // namespace
