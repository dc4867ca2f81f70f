// Programs and the state a host saves: parameter values and program names.
#include "CheckSupport.h"
#include "Checks.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace validate
{

namespace
{

// A stored value may come back rounded to what the plug-in can hold; it
// must come back the same each time.
bool sameValue(float inA, float inB)
{
    // Values within 1e-6 of each other count as equal, so 0.5 and 0.5000005 match while 0.5 and
    // 0.501 do not.
    return std::fabs(inA - inB) <= 1e-6f;
}

// One program as readState sees it; name stays empty when the plug-in has no programs, and values
// holds one entry per parameter in index order.
struct ProgramState
{
    std::string name;
    std::vector<float> values;
};

// Every program's name and values, read the way a host saving a session
// does; the current program is left as it was.
std::vector<ProgramState> readState(Instance& ioInstance)
{
    // A plug-in without programs still yields one entry, holding the current parameter values, so
    // the result is never empty.
    std::vector<ProgramState> state;
    const int programs = ioInstance.numPrograms() > 0 ? ioInstance.numPrograms() : 1;
    // Remembered so that the switches made while reading can be undone at the end.
    const int current = ioInstance.getProgram();
    for (int p = 0; p < programs; ++p)
    {
        if (ioInstance.numPrograms() > 0)
            ioInstance.setProgram(p);
        ProgramState program;
        if (ioInstance.numPrograms() > 0)
            program.name = ioInstance.programName();
        for (int i = 0; i < ioInstance.numParams(); ++i)
            program.values.push_back(ioInstance.getParameter(i));
        state.push_back(program);
    }
    if (ioInstance.numPrograms() > 0)
        ioInstance.setProgram(current);
    return state;
}

// Mirror of readState: entry p goes into program p, names only when the plug-in has programs, and
// each value goes to the parameter of the same index; the current program is restored afterwards.
void writeState(Instance& ioInstance, const std::vector<ProgramState>& inState)
{
    const int current = ioInstance.getProgram();
    for (size_t p = 0; p < inState.size(); ++p)
    {
        if (ioInstance.numPrograms() > 0)
        {
            ioInstance.setProgram(static_cast<int>(p));
            ioInstance.setProgramName(inState[p].name);
        }
        for (size_t i = 0; i < inState[p].values.size(); ++i)
            ioInstance.setParameter(static_cast<int>(i), inState[p].values[i]);
    }
    if (ioInstance.numPrograms() > 0)
        ioInstance.setProgram(current);
}

// Only programs present in both lists are compared; names must match exactly, values through
// sameValue, and every mismatch is recorded as a failure of its own.
void compareState(const std::vector<ProgramState>& inExpected,
                  const std::vector<ProgramState>& inFound, const std::string& inWhat,
                  Outcome& ioOutcome)
{
    for (size_t p = 0; p < inExpected.size() && p < inFound.size(); ++p)
    {
        if (inExpected[p].name != inFound[p].name)
            ioOutcome.fail(inWhat + ": program " + std::to_string(p) + " named \"" +
                           inFound[p].name + "\", expected \"" + inExpected[p].name + "\"");
        for (size_t i = 0; i < inExpected[p].values.size(); ++i)
            if (!sameValue(inExpected[p].values[i], inFound[p].values[i]))
                ioOutcome.fail(inWhat + ": program " + std::to_string(p) + " parameter " +
                               std::to_string(i) + " is " + std::to_string(inFound[p].values[i]) +
                               ", expected " + std::to_string(inExpected[p].values[i]));
    }
}

// inPreset is passed as the index of effGetChunk (0 for the bank, 1 for one program, as the
// callers use it); the plug-in points data at its own bytes and returns their size, which are
// copied out so they can still be compared after further calls.
std::vector<char> readChunk(Instance& ioInstance, int inPreset)
{
    void* data = nullptr;
    const VstIntPtr size = ioInstance.dispatch(effGetChunk, inPreset, 0, &data);
    // A size of zero or less, or no pointer, counts as no chunk and gives an empty vector.
    if (size <= 0 || !data)
        return {};
    return std::vector<char>(static_cast<const char*>(data), static_cast<const char*>(data) + size);
}

void processOneBlock(Instance& ioInstance)
{
    AudioBuffers in(ioInstance.numInputs(), 512);
    AudioBuffers out(ioInstance.numOutputs(), 512);
    // Prepares and resumes only when needed, so this works on a fresh instance as well as on one
    // already running.
    if (!ioInstance.resumed())
    {
        ioInstance.prepare(44100, 512);
        ioInstance.resume();
    }
    ioInstance.process(in.pointers(), out.pointers(), 512);
}

} // namespace

void checkPrograms(const CheckContext& inContext, Outcome& outOutcome)
{
    auto instance = newInstance(inContext.plugin, outOutcome);
    if (!instance)
        return;
    const int programs = instance->numPrograms();
    const int params = instance->numParams();
    if (programs <= 0)
    {
        outOutcome.note("no programs");
        return;
    }
    // Each program in turn: switch to it, confirm the reported number, probe its name, and check
    // its values.
    for (int p = 0; p < programs; ++p)
    {
        instance->setProgram(p);
        if (instance->getProgram() != p)
            outOutcome.fail("switched to program " + std::to_string(p) + " but it reports " +
                            std::to_string(instance->getProgram()));
        probeText(*instance, effGetProgramName, 0, kVstMaxProgNameLen,
                  "program " + std::to_string(p) + " name", outOutcome);
        // The interface carries values from 0 to 1; a host that saves one
        // outside that range cannot give it back.
        for (int i = 0; i < params; ++i)
        {
            const float v = instance->getParameter(i);
            // Written as a negation so that NaN, which fails both comparisons, is caught as well.
            if (!(v >= 0.0f && v <= 1.0f))
                outOutcome.fail("program " + std::to_string(p) + " parameter " + std::to_string(i) +
                                " reads " + std::to_string(v) + ", outside 0..1");
        }
    }

    // Numbers the plug-in does not have change nothing.
    instance->setProgram(programs - 1);
    // The name of the last program, to detect a rejected switch that still renamed or moved the
    // program.
    const std::string lastName = instance->programName();
    // Just below and just above the valid range, one further past, and both integer extremes.
    for (int p : {-1, programs, programs + 1, INT_MAX, INT_MIN})
    {
        // Sent as a raw effSetProgram, with the number in the value argument.
        instance->dispatch(effSetProgram, 0, p);
        if (instance->getProgram() != programs - 1 || instance->programName() != lastName)
            outOutcome.fail("switching to program " + std::to_string(p) +
                            " (out of range) changed the program");
    }

    // Renaming touches the current program only; long names are cut to 23
    // characters.
    for (int p = 0; p < programs; ++p)
    {
        // All programs are renamed before any is read back, so a rename that lands in another
        // program shows in the second pass.
        instance->setProgram(p);
        instance->setProgramName("Validated " + std::to_string(p));
    }
    for (int p = 0; p < programs; ++p)
    {
        instance->setProgram(p);
        const std::string expected = "Validated " + std::to_string(p);
        if (instance->programName() != expected)
            outOutcome.fail("program " + std::to_string(p) + " named \"" + instance->programName() +
                            "\" after renaming it \"" + expected + "\"");
    }
    instance->setProgram(0);
    const std::string longName = "A program name far longer than hosts allow";
    instance->setProgramName(longName);
    {
        // Room for the terminator leaves kVstMaxProgNameLen - 1 characters as the expected text.
        const std::string cut = longName.substr(0, kVstMaxProgNameLen - 1);
        // An untouched reply comes back empty from probeText and then differs from cut, so it
        // fails here too.
        const std::string found = probeText(*instance, effGetProgramName, 0, kVstMaxProgNameLen,
                                            "long program name", outOutcome);
        if (found != cut)
            outOutcome.fail("a long program name reads \"" + found + "\", expected \"" + cut +
                            "\"");
    }

    // Values changed in a program are there again after switching away and back.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    std::vector<float> changed;
    for (int i = 0; i < params; ++i)
    {
        // The instance is on program 0 here, set before the long name.
        instance->setParameter(i, value(random));
        // The value read back is kept, not the one set, so a plug-in rounding its values is not
        // held against it.
        changed.push_back(instance->getParameter(i));
    }
    // With one program nothing is switched and the check only confirms that the values read back
    // the same.
    if (programs > 1)
    {
        instance->setProgram(1);
        instance->setProgram(0);
    }
    for (int i = 0; i < params; ++i)
        if (!sameValue(instance->getParameter(i), changed[static_cast<size_t>(i)]))
            outOutcome.fail("parameter " + std::to_string(i) + " of program 0 reads " +
                            std::to_string(instance->getParameter(i)) +
                            " after switching back, was " +
                            std::to_string(changed[static_cast<size_t>(i)]));
    if (!outOutcome.failed())
        outOutcome.note(std::to_string(programs) + " programs switched, renamed and restored");
}

void checkStateRoundTrip(const CheckContext& inContext, Outcome& outOutcome)
{
    auto original = newInstance(inContext.plugin, outOutcome);
    if (!original)
        return;
    // Taken before any change, so it can be written back at the end.
    const std::vector<ProgramState> initial = readState(*original);

    // Change every program, then carry the state to a fresh instance.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    // Starting from a copy of initial keeps the number of programs and parameters the same as the
    // plug-in reports.
    std::vector<ProgramState> wanted = initial;
    for (size_t p = 0; p < wanted.size(); ++p)
    {
        // Names are only set where readState could read them; otherwise they stay empty on both
        // sides.
        if (original->numPrograms() > 0)
            wanted[p].name = "State " + std::to_string(p);
        for (float& v : wanted[p].values)
            v = value(random);
    }
    writeState(*original, wanted);
    // Read back rather than using wanted, since values may come back rounded; only the names are
    // compared here.
    const std::vector<ProgramState> changed = readState(*original);
    for (size_t p = 0; p < changed.size(); ++p)
        if (changed[p].name != wanted[p].name)
            outOutcome.fail("program " + std::to_string(p) + " renamed \"" + wanted[p].name +
                            "\" reads \"" + changed[p].name + "\"");

    auto copy = newInstance(inContext.plugin, outOutcome);
    if (!copy)
        return;
    // The fresh instance gets what the first one actually holds, and must read back the same.
    writeState(*copy, changed);
    compareState(changed, readState(*copy), "state carried to a new instance", outOutcome);

    // And back: the first instance takes its own first state again.
    writeState(*original, initial);
    compareState(initial, readState(*original), "state written back", outOutcome);

    // Plug-ins that keep their state as a chunk: the chunk of one instance,
    // given to another, must come back from it unchanged. (Parameter values
    // may read back as the plug-in rounded them, so the bytes are compared.)
    if (original->effect()->flags & effFlagsProgramChunks)
    {
        // Written again because the step before restored the initial state.
        writeState(*original, changed);
        processOneBlock(*original); // some plug-ins take changes in at their next block
        for (int preset : {0, 1})
        {
            // Index 0 reads the whole bank, index 1 the current program, matching readChunk's
            // preset argument.
            const std::string what = preset ? "program chunk" : "bank chunk";
            const std::vector<char> chunk = readChunk(*original, preset);
            if (chunk.empty())
            {
                outOutcome.fail("announces chunks but gives no " + what);
                continue;
            }
            // Each chunk goes to an instance of its own, so the bank test does not affect the
            // program test.
            auto other = newInstance(inContext.plugin, outOutcome);
            if (!other)
                return;
            // Only prepared here; processOneBlock below resumes it after the chunk is set.
            other->prepare(44100, 512);
            // The plug-in gets a writable pointer, so it is handed a copy and chunk stays intact
            // for the comparison.
            std::vector<char> copy = chunk;
            other->dispatch(effSetChunk, preset, static_cast<VstIntPtr>(copy.size()), copy.data());
            processOneBlock(*other);
            // Compared byte for byte, with no tolerance.
            if (readChunk(*other, preset) != chunk)
                outOutcome.fail(what + " given to a new instance comes back different");
        }
    }
    if (!outOutcome.failed())
        outOutcome.note("values and names of " + std::to_string(initial.size()) +
                        " program(s) read, changed, carried to a new instance and written back");
}

} // namespace validate
