// Opening and closing, several instances, and several copies of plug-in
// code in one process.
#include "CheckSupport.h"
#include "Checks.h"
#include "PluginLibrary.h"
#include "TemporaryCopy.h"

#include <dlfcn.h>

namespace validate
{

namespace
{

// One short stretch of audio, as a host does right after inserting a plug-in.
void processBriefly(Instance& ioInstance, Outcome& ioOutcome)
{
    const int block = 512;
    std::mt19937 random(7);
    AudioBuffers in(ioInstance.numInputs(), block);
    AudioBuffers out(ioInstance.numOutputs(), block);
    in.fillNoise(block, random);
    out.prefillMarker();
    ioInstance.process(in.pointers(), out.pointers(), block);
    const std::string fault = out.inspect(block, true, true);
    if (!fault.empty())
        ioOutcome.fail("first block: " + fault);
}

// Runs the script on each instance in turn, block by block, and compares
// each output with what the same script gives on an instance of its own.
void compareInterleaved(Instance& ioA, Instance& ioB, const std::vector<float>& inAloneA,
                        const std::vector<float>& inAloneB, const std::string& inNameA,
                        const std::string& inNameB, Outcome& ioOutcome)
{
    ScriptedRun runA(ioA, 11);
    ScriptedRun runB(ioB, 11);
    // Both step every time round, until both scripts are over.
    bool more = true;
    while (more)
    {
        const bool moreA = runA.step();
        const bool moreB = runB.step();
        more = moreA || moreB;
    }
    if (!runA.fault().empty())
        ioOutcome.fail(inNameA + ": " + runA.fault());
    if (!runB.fault().empty())
        ioOutcome.fail(inNameB + ": " + runB.fault());
    const long a = firstDifference(runA.output(), inAloneA);
    if (a >= 0)
        ioOutcome.fail(inNameA + " sounds different beside " + inNameB + " from sample " +
                       std::to_string(a));
    const long b = firstDifference(runB.output(), inAloneB);
    if (b >= 0)
        ioOutcome.fail(inNameB + " sounds different beside " + inNameA + " from sample " +
                       std::to_string(b));
}

std::vector<float> scriptAlone(const std::string& inPath, Outcome& ioOutcome)
{
    auto instance = newInstance(inPath, ioOutcome);
    if (!instance)
        return {};
    ScriptedRun run(*instance, 11);
    while (run.step())
    {
    }
    if (!run.fault().empty())
        ioOutcome.fail("alone: " + run.fault());
    return run.output();
}

} // namespace

void checkOpenCloseCold(const CheckContext& inContext, Outcome& outOutcome)
{
    const int cycles = inContext.strictness.coldCycles;
    for (int i = 0; i < cycles && !outOutcome.failed(); ++i)
    {
        auto instance = newInstance(inContext.plugin, outOutcome);
        if (!instance)
            return;
        // Every other time close it untouched, as plug-in scanners do.
        if (i % 2 == 0)
        {
            instance->prepare(44100, 512);
            instance->resume();
            processBriefly(*instance, outOutcome);
        }
        instance.reset(); // the last instance gone, the library is unloaded
    }
    outOutcome.note(std::to_string(cycles) +
                    " times loaded, opened (or only scanned), closed and unloaded");
}

void checkOpenCloseWarm(const CheckContext& inContext, Outcome& outOutcome)
{
    // Held open throughout, so every instance finds the library loaded.
    vsthost::PluginLibrary library;
    std::string error;
    if (!library.open(inContext.plugin, error))
    {
        outOutcome.fail(error);
        return;
    }
    const int cycles = inContext.strictness.warmCycles;
    for (int i = 0; i < cycles && !outOutcome.failed(); ++i)
    {
        auto instance = newInstance(inContext.plugin, outOutcome);
        if (!instance)
            return;
        instance->prepare(i % 2 ? 48000 : 44100, 512);
        instance->resume();
        processBriefly(*instance, outOutcome);
        if (i % 3 == 0)
            instance->suspend();
    }
    outOutcome.note(std::to_string(cycles) + " instances opened and closed in a loaded library");
}

void checkTwoInstances(const CheckContext& inContext, Outcome& outOutcome)
{
    const std::vector<float> alone = scriptAlone(inContext.plugin, outOutcome);
    if (outOutcome.failed())
        return;
    auto a = newInstance(inContext.plugin, outOutcome);
    auto b = newInstance(inContext.plugin, outOutcome);
    if (!a || !b)
        return;
    compareInterleaved(*a, *b, alone, alone, "instance 1", "instance 2", outOutcome);
    // A parameter set on one instance stays there.
    if (a->numParams() > 0)
    {
        const float before = b->getParameter(0);
        a->setParameter(0, before > 0.5f ? 0.0f : 1.0f);
        if (b->getParameter(0) != before)
            outOutcome.fail("a parameter set on one instance changed the other");
    }
}

void checkSymbolIsolation(const CheckContext& inContext, Outcome& outOutcome)
{
    // A second copy of the same code, loaded into the global namespace
    // first, as careless hosts do: every symbol the plug-in exports is then
    // offered to the other copy too.
    TemporaryCopy copy(inContext.plugin);
    if (copy.path().empty())
    {
        outOutcome.fail(copy.error());
        return;
    }
    void* global = dlopen(copy.path().c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!global)
    {
        outOutcome.fail("cannot load the copy " + copy.path());
        return;
    }
    const std::vector<float> alone = scriptAlone(inContext.plugin, outOutcome);
    if (!outOutcome.failed())
    {
        auto a = newInstance(inContext.plugin, outOutcome);
        auto b = newInstance(copy.path(), outOutcome);
        if (a && b)
            compareInterleaved(*a, *b, alone, alone, "the library", "its copy", outOutcome);
    }
    dlclose(global);
    if (!outOutcome.failed())
        outOutcome.note("two copies of the library run side by side unchanged");
}

void checkInterleavedPair(const CheckContext& inContext, Outcome& outOutcome)
{
    const std::vector<float> aloneA = scriptAlone(inContext.plugin, outOutcome);
    const std::vector<float> aloneB = scriptAlone(inContext.otherPlugin, outOutcome);
    if (outOutcome.failed())
        return;
    auto a = newInstance(inContext.plugin, outOutcome);
    auto b = newInstance(inContext.otherPlugin, outOutcome);
    if (!a || !b)
        return;
    compareInterleaved(*a, *b, aloneA, aloneB, baseName(inContext.plugin),
                       baseName(inContext.otherPlugin), outOutcome);
}

} // namespace validate
