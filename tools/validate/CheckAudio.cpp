// Sound: rates and block sizes, blocks longer than announced, automation,
// allocation on the audio thread and recovery from non-finite and from huge
// finite input.
#include "AllocationWatch.h"
#include "CheckSupport.h"
#include "Checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace validate
{

namespace
{

// Runs inFrames samples through the instance in blocks of at most inBlock,
// a partial block now and then as hosts send around loop points. The input
// comes from inFill; every output block is inspected. Answers the position
// (from the start of this run) of the last sample louder than kSilence, or
// -1, and records the first fault in ioFault.
template <typename Fill>
long runAudio(Instance& ioInstance, AudioBuffers& ioIn, AudioBuffers& ioOut, long inFrames,
              int inBlock, Fill inFill, std::string& ioFault, bool inCountAllocations = false)
{
    // Block sizes follow a set pattern. With inBlock 512 and inFrames 3000, the blocks are 512,
    // 512, 512, 512, then 257 (the fifth block is half the size plus one), then 512, then the
    // remaining 183. Each block must fit the buffers, which callers build with inBlock frames.
    long done = 0;
    long lastLoud = -1;
    int blockNumber = 0;
    while (done < inFrames)
    {
        int frames = inBlock;
        if (inBlock > 2 && ++blockNumber % 5 == 0)
            frames = inBlock / 2 + 1;
        frames = static_cast<int>(std::min<long>(frames, inFrames - done));
        // The fill gets this run's sample offset as well; the fills defined here ignore it.
        inFill(ioIn, frames, done);
        // The output is filled with the marker before every call, so inspect can tell samples the
        // plug-in never wrote.
        ioOut.prefillMarker();
        ioInstance.process(ioIn.pointers(), ioOut.pointers(), frames, inCountAllocations);
        // Only the first fault of the run is kept, but loud samples are still tracked in every
        // block.
        if (ioFault.empty())
        {
            const std::string fault = ioOut.inspect(frames, true, true);
            if (!fault.empty())
                ioFault = fault + " (block of " + std::to_string(frames) + " at sample " +
                          std::to_string(done) + ")";
        }
        // lastAbove gives the last loud sample within this block. Adding done turns it into a
        // position from the start of the run, and a later loud block overwrites an earlier one.
        const int loud = ioOut.lastAbove(frames, kSilence);
        if (loud >= 0)
            lastLoud = done + loud;
        done += frames;
    }
    return lastLoud;
}

// The first channel with a non-finite sample among the first inFrames, or -1.
int firstNonFiniteChannel(AudioBuffers& inBuffers, int inFrames)
{
    for (int c = 0; c < inBuffers.channels(); ++c)
        for (int i = 0; i < inFrames; ++i)
            if (!std::isfinite(inBuffers.channel(c)[i]))
                return c;
    return -1;
}

auto silence()
{
    return [](AudioBuffers& b, int frames, long)
    {
        b.fillSilence(frames);
    };
}

auto noise(std::mt19937& ioRandom)
{
    return [&ioRandom](AudioBuffers& b, int frames, long)
    {
        b.fillNoise(frames, ioRandom);
    };
}

// Audio in one setting: silence first (silence must come out once the
// latency has passed), then noise, then silence until the output must have
// fallen silent again.
void exerciseSetting(Instance& ioInstance, double inRate, int inBlock, long inNoiseFrames,
                     int inMisalign, std::mt19937& ioRandom, Outcome& ioOutcome)
{
    const std::string where =
        std::to_string(static_cast<int>(inRate)) + " Hz, blocks of " + std::to_string(inBlock);
    // The instance is suspended before it is prepared again if an earlier setting left it running.
    if (ioInstance.resumed())
        ioInstance.suspend();
    ioInstance.prepare(inRate, inBlock);
    ioInstance.resume();
    AudioBuffers in(ioInstance.numInputs(), inBlock, inMisalign);
    AudioBuffers out(ioInstance.numOutputs(), inBlock, inMisalign);
    std::string fault;

    // A negative latency is treated as zero.
    const long latency = std::max(ioInstance.latency(), 0);
    // The silent run covers the latency plus two blocks, and never less than 2048 samples. With
    // latency 0 and blocks of 512 that is 2048; with latency 3000 and blocks of 64 it is 3128.
    const long quiet = std::max<long>(latency + 2L * inBlock, 2048);
    const long loudInSilence = runAudio(ioInstance, in, out, quiet, inBlock, silence(), fault);
    // Sound that comes out before the latency has passed is tolerated; only a loud sample at or
    // after the latency fails.
    if (loudInSilence >= latency)
        ioOutcome.fail(where + ": silence in, sound out at sample " +
                       std::to_string(loudInSilence) + " (latency " + std::to_string(latency) +
                       ")");

    runAudio(ioInstance, in, out, inNoiseFrames, inBlock, noise(ioRandom), fault);

    const long settle = settleFrames(ioInstance, inRate, inBlock);
    // The trailing silence runs 2048 samples past the settle time, so sound that lasts beyond it
    // can still be seen.
    const long lastLoud = runAudio(ioInstance, in, out, settle + 2048, inBlock, silence(), fault);
    if (lastLoud >= settle)
        ioOutcome.fail(where + ": still sounding " + std::to_string(lastLoud) +
                       " samples after the input fell silent (latency " + std::to_string(latency) +
                       ", tail " + std::to_string(ioInstance.tail()) + ")");
    // One fault string is shared by all three runs, so only the first fault of the whole setting
    // is reported.
    if (!fault.empty())
        ioOutcome.fail(where + ": " + fault);
}

} // namespace

void checkAudio(const CheckContext& inContext, double inSampleRate, Outcome& outOutcome)
{
    auto instance = newInstance(inContext.plugin, outOutcome);
    if (!instance)
        return;
    // The seed comes from the sample rate, so each rate gets a repeatable noise sequence of its
    // own.
    std::mt19937 random(static_cast<unsigned>(inSampleRate));
    const auto& blocks = inContext.strictness.blockSizes;
    // Settings at even positions in the list get aligned buffers, and settings at odd positions
    // are shifted by one float.
    for (size_t b = 0; b < blocks.size(); ++b)
        exerciseSetting(*instance, inSampleRate, blocks[b], inContext.strictness.samplesPerSetting,
                        static_cast<int>(b % 2), random, outOutcome);
    if (!outOutcome.failed())
        outOutcome.note(
            std::to_string(blocks.size()) +
            " block sizes: finite, no subnormals, within the buffers, silent when it should be");
}

void checkOversizeBlocks(const CheckContext& inContext, Outcome& outOutcome)
{
    auto instance = newInstance(inContext.plugin, outOutcome);
    if (!instance)
        return;
    std::mt19937 random(17);
    // The buffers are built for four times the announced block plus 3 (259 and 2051 samples), so
    // the oversize blocks themselves stay within the buffers. runAudio still shortens every fifth
    // block.
    for (int announced : {64, 512})
    {
        instance->prepare(44100, announced);
        instance->resume();
        const int block = 4 * announced + 3;
        AudioBuffers in(instance->numInputs(), block);
        AudioBuffers out(instance->numOutputs(), block);
        std::string fault;
        runAudio(*instance, in, out, inContext.strictness.samplesPerSetting, block, noise(random),
                 fault);
        if (!fault.empty())
            outOutcome.fail("announced " + std::to_string(announced) + ", sent " +
                            std::to_string(block) + ": " + fault);
        // Suspending here leaves the instance stopped before the next prepare.
        instance->suspend();
    }
}

void checkAutomation(const CheckContext& inContext, Outcome& outOutcome)
{
    auto instance = newRunningInstance(inContext.plugin, 44100, 512, outOutcome);
    if (!instance)
        return;
    const int params = instance->numParams();
    // At level 3 every parameter is set before each block. Otherwise at most four are set.
    const int perBlock = inContext.strictness.level == 3 ? params : std::min(params, 4);
    std::mt19937 random(23);
    std::uniform_int_distribution<int> index(0, std::max(params - 1, 0));
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    AudioBuffers in(instance->numInputs(), 32);
    AudioBuffers out(instance->numOutputs(), 32);
    std::string fault;
    // The loop stops at the first fault, so the reported fault is the block where it first
    // appeared.
    for (int b = 0; b < inContext.strictness.automationBlocks && fault.empty(); ++b)
    {
        for (int k = 0; k < perBlock; ++k)
            instance->setParameter(perBlock == params ? k : index(random), value(random));
        // A run of 32 frames in blocks of 32 is exactly one process call per automation step.
        runAudio(*instance, in, out, 32, 32, noise(random), fault);
    }
    if (!fault.empty())
        outOutcome.fail("with parameters changing every 32 samples: " + fault);
    else
        outOutcome.note(std::to_string(inContext.strictness.automationBlocks) +
                        " blocks of 32 samples, " + std::to_string(perBlock) +
                        " parameter changes before each");
}

void checkNoAllocation(const CheckContext& inContext, Outcome& outOutcome)
{
    if (!allocwatch::AllocationWatch::available())
    {
        outOutcome.skip("this build cannot watch the allocator");
        return;
    }
    {
        // The counter itself must see an allocation, or the check proves nothing.
        allocwatch::AllocationWatch watch;
        // Calling through a volatile function pointer keeps the compiler from removing the malloc
        // and free pair, so the watch really sees a call.
        void* (*volatile allocate)(size_t) = std::malloc;
        std::free(allocate(16));
        // The inner scope ends the watch before the plug-in is loaded, so allocations made during
        // loading are outside it.
        if (watch.calls() == 0)
        {
            outOutcome.fail("the validator cannot see the allocator in this build");
            return;
        }
    }
    auto instance = newInstance(inContext.plugin, outOutcome);
    if (!instance)
        return;
    const int params = instance->numParams();
    const int programs = instance->numPrograms();
    std::mt19937 random(29);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    std::string fault;
    long calls = 0;
    std::string firstSeen;
    // A host's life: start, automation, program changes, a restart at
    // another rate and block size; every processReplacing call is watched.
    for (int round = 0; round < 2 + inContext.strictness.level; ++round)
    {
        const int block = round % 2 ? 64 : 512;
        instance->prepare(round % 2 ? 48000 : 44100, block);
        instance->resume();
        AudioBuffers in(instance->numInputs(), block);
        AudioBuffers out(instance->numOutputs(), block);
        for (int b = 0; b < 200; ++b)
        {
            // Sets a random parameter on every third block, which makes 67 changes in each round
            // of 200 blocks.
            if (params > 0 && b % 3 == 0)
                instance->setParameter(static_cast<int>(random() % static_cast<unsigned>(params)),
                                       value(random));
            // Changes the program at blocks 25, 75, 125 and 175, only when there are at least two
            // programs.
            if (programs > 1 && b % 50 == 25)
                instance->setProgram(static_cast<int>(random() % static_cast<unsigned>(programs)));
            const long before = instance->allocations();
            // With the frame count equal to the block size, runAudio makes exactly one process
            // call, so calls counts processReplacing calls: 600 at level 1.
            runAudio(*instance, in, out, block, block, noise(random), fault, true);
            ++calls;
            // Comparing the count before and after the call ties the first increase to a block and
            // a round.
            if (firstSeen.empty() && instance->allocations() > before)
                firstSeen = "first in block " + std::to_string(b) + " after start " +
                            std::to_string(round + 1);
        }
        instance->suspend();
    }
    if (instance->allocations() > 0)
        outOutcome.fail(std::to_string(instance->allocations()) +
                        " allocator calls during processReplacing (" + firstSeen + ")");
    if (!fault.empty())
        outOutcome.fail(fault);
    if (!outOutcome.failed())
        outOutcome.note(std::to_string(calls) +
                        " processReplacing calls without an allocator call");
}

void checkNonFiniteInput(const CheckContext& inContext, Outcome& outOutcome)
{
    const int block = 512;
    const float poisons[] = {NAN, INFINITY, -INFINITY};
    const char* names[] = {"NaN", "+inf", "-inf"};
    for (int k = 0; k < 3; ++k)
    {
        // The same input through two instances, one with a single poisoned
        // sample in each channel.
        auto poisoned = newInstance(inContext.plugin, outOutcome);
        // Each poison gets two fresh instances, so state left by one poison cannot carry into the
        // next.
        auto reference = newInstance(inContext.plugin, outOutcome);
        if (!poisoned || !reference)
            return;
        std::string ignored;
        std::string fault;
        // Both instances are started the same way, so their only difference is the one poisoned
        // sample.
        for (Instance* inst : {poisoned.get(), reference.get()})
        {
            inst->prepare(44100, block);
            inst->resume();
        }
        AudioBuffers in(poisoned->numInputs(), block);
        AudioBuffers out(poisoned->numOutputs(), block);
        const float poison = poisons[k];
        long lastPeakRef = -1;
        long lastPeakPoisoned = -1;
        // The settle length comes from the poisoned instance and is used for both instances.
        const long settle = settleFrames(*poisoned, 44100, block);
        for (Instance* inst : {poisoned.get(), reference.get()})
        {
            // Each instance gets its own generator with the same seed, so both see identical
            // noise. The poison fill draws the same count of values for both, which keeps the two
            // sequences in step.
            std::mt19937 random(31);
            const bool isPoisoned = inst == poisoned.get();
            runAudio(*inst, in, out, 8L * block, block, noise(random), ignored);
            auto poisonFill = [&random, isPoisoned, poison](AudioBuffers& b, int frames, long)
            {
                b.fillNoise(frames, random);
                for (int c = 0; c < b.channels(); ++c)
                    b.channel(c)[frames / 3] = isPoisoned ? poison : 0.0f;
            };
            runAudio(*inst, in, out, block, block, poisonFill, ignored);
            // Anything may come out while the poison passes through...
            runAudio(*inst, in, out, settle, block, noise(random), ignored);
            // ...but afterwards the output is clean and alive again.
            std::string& check = isPoisoned ? fault : ignored;
            const long loud = runAudio(*inst, in, out, 16L * block, block, noise(random), check);
            (isPoisoned ? lastPeakPoisoned : lastPeakRef) = loud;
        }
        if (!fault.empty())
            outOutcome.fail(std::string("after one ") + names[k] + " sample: " + fault);
        else if (lastPeakRef >= 0 && lastPeakPoisoned < 0)
            outOutcome.fail(std::string("silent for good after one ") + names[k] + " sample");
    }
    if (!outOutcome.failed())
        outOutcome.note("recovers from NaN, +inf and -inf input");
}

void checkHugeInput(const CheckContext& inContext, Outcome& outOutcome)
{
    // Finite samples far beyond full scale, as a broken plug-in upstream or a
    // corrupt file can send: while they pass anything may come out, but sums
    // that overflow must leave no infinity or NaN in the plug-in's state.
    const int block = 512;
    const int burstFrames = 64;
    // The last level is the largest finite float.
    const float levels[] = {1.0e30f, 1.0e34f, 1.0e37f, 3.4028235e38f};
    for (float level : levels)
    {
        // A fresh instance for each level keeps one burst's damage from being blamed on the next.
        auto instance = newRunningInstance(inContext.plugin, 44100, block, outOutcome);
        if (!instance)
            return;
        AudioBuffers in(instance->numInputs(), block);
        AudioBuffers out(instance->numOutputs(), block);
        std::mt19937 random(37);
        std::string ignored;
        runAudio(*instance, in, out, 8L * block, block, noise(random), ignored);
        // The first channel gets the level itself, the others alternate signs.
        auto burst = [&random, level, burstFrames](AudioBuffers& b, int frames, long)
        {
            b.fillNoise(frames, random);
            for (int c = 0; c < b.channels(); ++c)
                for (int i = 0; i < std::min(frames, burstFrames); ++i)
                    b.channel(c)[i] = c == 0 || i % 2 == 0 ? level : -level;
        };
        runAudio(*instance, in, out, block, block, burst, ignored);
        // One second after the burst has come out of the plug-in.
        const long latency = std::max(instance->latency(), 0);
        // One second at 44100 Hz plus the latency, so the burst has passed through the plug-in and
        // the second has fully gone by before anything is checked.
        runAudio(*instance, in, out, 44100L + latency, block, noise(random), ignored);
        int bad = -1;
        // These blocks call process directly, not through runAudio, so only finiteness is checked.
        // The loop stops at the first block with a non-finite channel.
        for (int b = 0; b < 16 && bad < 0; ++b)
        {
            in.fillNoise(block, random);
            out.prefillMarker();
            instance->process(in.pointers(), out.pointers(), block);
            bad = firstNonFiniteChannel(out, block);
        }
        if (bad >= 0)
        {
            char what[160];
            std::snprintf(what, sizeof what, "channel %d not finite 1 s after %d samples of %g",
                          bad, burstFrames, static_cast<double>(level));
            outOutcome.fail(what);
        }
        instance->suspend();
    }
    if (!outOutcome.failed())
        outOutcome.note("finite 1 s after bursts of 1e30 to 3.4e38");
}

} // namespace validate
