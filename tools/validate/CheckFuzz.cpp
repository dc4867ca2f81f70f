// Random host calls with values in range, in random order.
#include "CheckSupport.h"
#include "Checks.h"

#include <climits>
#include <cmath>

namespace validate
{

void checkFuzz(const CheckContext& inContext, Outcome& outOutcome)
{
    auto instance = newRunningInstance(inContext.plugin, 44100, 256, outOutcome);
    if (!instance)
        return;
    const int params = instance->numParams();
    const int programs = instance->numPrograms();
    std::mt19937 random(53);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // random() % 16 gives -1, the count itself or INT_MAX in 3 of 16 cases. The other 13 give a
    // valid index, or 0 when the count is zero.
    auto anyIndex = [&](int inCount)
    {
        // Mostly valid, sometimes just outside or far outside.
        switch (random() % 16)
        {
        case 0:
            return -1;
        case 1:
            return inCount;
        case 2:
            return INT_MAX;
        default:
            return inCount > 0 ? static_cast<int>(random() % static_cast<unsigned>(inCount)) : 0;
        }
    };
    auto anyValue = [&]()
    {
        // Gives exactly 0 and exactly 1 one eighth of the time each; otherwise a uniform value in
        // range.
        switch (random() % 8)
        {
        case 0:
            return 0.0f;
        case 1:
            return 1.0f;
        default:
            return unit(random);
        }
    };
    AudioBuffers in(instance->numInputs(), 256);
    AudioBuffers out(instance->numOutputs(), 256);
    const long calls = inContext.strictness.fuzzCalls;
    for (long call = 0; call < calls; ++call)
    {
        const std::string where = "call " + std::to_string(call);
        // random() % 8 chooses the call. Setting a parameter gets two of the eight slots and
        // processing gets the default slot 7; each other call gets one slot.
        switch (random() % 8)
        {
        case 0:
        case 1:
            // C++ leaves open whether the index or the value is drawn first, so the exact call
            // sequence for seed 53 can differ between compilers.
            instance->setParameter(anyIndex(params), anyValue());
            break;
        case 2:
        {
            const int index = anyIndex(params);
            const float v = instance->getParameter(index);
            // Even an out-of-range index, from anyIndex, must read back a finite value.
            if (!std::isfinite(v))
                outOutcome.fail(where + ": parameter " + std::to_string(index) + " not finite");
            break;
        }
        case 3:
            // The program index goes through dispatch directly, so out-of-range indices reach the
            // plug-in. Afterwards the current program must still be a valid one.
            instance->dispatch(effSetProgram, 0, anyIndex(programs));
            if (programs > 0 && (instance->getProgram() < 0 || instance->getProgram() >= programs))
                outOutcome.fail(where + ": current program " +
                                std::to_string(instance->getProgram()));
            break;
        case 4:
        {
            // The name is 0 to 79 characters long, each from 1 to 255, so no embedded zero cuts
            // the string short.
            std::string name(random() % 80, ' ');
            for (char& ch : name)
                ch = static_cast<char>(1 + random() % 255);
            instance->setProgramName(name);
            break;
        }
        case 5:
            probeText(*instance, effGetProgramName, 0, kVstMaxProgNameLen, where + ": program name",
                      outOutcome);
            break;
        case 6:
        {
            const VstInt32 opcodes[] = {effGetParamName, effGetParamLabel, effGetParamDisplay};
            const int index = anyIndex(params);
            // 24 is the parameter text room that CheckInfo's kParamTextLimit describes.
            probeText(*instance, opcodes[random() % 3], index, 24,
                      where + ": text of parameter " + std::to_string(index), outOutcome);
            break;
        }
        default:
        {
            // The block is 1 to 256 frames, never more than the 256 the buffers were built for.
            const int frames = 1 + static_cast<int>(random() % 256);
            in.fillNoise(frames, random);
            out.prefillMarker();
            instance->process(in.pointers(), out.pointers(), frames);
            const std::string fault = out.inspect(frames, true, true);
            if (!fault.empty())
                outOutcome.fail(where + ": " + fault);
            break;
        }
        }
        // Fuzzing stops at the first failure, so the report names the call that first went wrong.
        if (outOutcome.failed())
            break;
    }
    if (!outOutcome.failed())
        outOutcome.note(std::to_string(calls) + " random calls");
}

} // namespace validate
