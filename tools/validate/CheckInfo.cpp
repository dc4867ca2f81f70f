// What the plug-in tells about itself: its record, its names, and the
// names, labels and display texts of its parameters.
#include "CheckSupport.h"
#include "Checks.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace validate
{

namespace
{

std::string hex(VstInt32 inValue)
{
    char text[16];
    // The value is cast to unsigned, so a negative value shows as its 32-bit pattern, e.g. -1 as
    // 0xFFFFFFFF. The text is 10 characters plus the terminator, within the 16-byte array.
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(inValue));
    return text;
}

// Hosts give at least this much room for a parameter's texts; anything
// longer is cut by some and overruns others.
constexpr int kParamTextLimit = 24;

} // namespace

void checkInfo(const CheckContext& inContext, Outcome& outOutcome)
{
    auto instance = newInstance(inContext.plugin, outOutcome);
    if (!instance)
        return;
    const AEffect* e = instance->effect();
    // These range checks read the effect record as it stands right after loading, before the
    // instance is prepared.
    if (e->numInputs < 0 || e->numInputs > 256)
        outOutcome.fail("numInputs " + std::to_string(e->numInputs));
    // Unlike inputs, at least one output is required.
    if (e->numOutputs < 1 || e->numOutputs > 256)
        outOutcome.fail("numOutputs " + std::to_string(e->numOutputs));
    if (e->numParams < 0 || e->numParams > 100000)
        outOutcome.fail("numParams " + std::to_string(e->numParams));
    if (e->numPrograms < 0 || e->numPrograms > 100000)
        outOutcome.fail("numPrograms " + std::to_string(e->numPrograms));
    if (!(e->flags & effFlagsCanReplacing) || !e->processReplacing)
        outOutcome.fail("no processReplacing (required since VST 2.4)");
    if (!e->setParameter || !e->getParameter)
        outOutcome.fail("no parameter entries");
    if (e->uniqueID == 0)
        outOutcome.fail("unique ID 0");
    if (e->initialDelay < 0)
        outOutcome.fail("negative latency " + std::to_string(e->initialDelay));

    const std::string name =
        probeText(*instance, effGetEffectName, 0, kVstMaxEffectNameLen, "effect name", outOutcome);
    const std::string vendor =
        probeText(*instance, effGetVendorString, 0, kVstMaxVendorStrLen, "vendor", outOutcome);
    const std::string product =
        probeText(*instance, effGetProductString, 0, kVstMaxProductStrLen, "product", outOutcome);
    const VstIntPtr vstVersion = instance->dispatch(effGetVstVersion);

    // The instance is started before the note, so the latency printed there is read from the
    // running instance, while the negative-latency check above used the record's initialDelay.
    instance->prepare(44100, 512);
    instance->resume();
    // One line the CI scripts read: keep its form.
    outOutcome.note(
        "name=\"" + name + "\" vendor=\"" + vendor + "\" product=\"" + product +
        "\" id=" + hex(e->uniqueID) + " (" + std::to_string(e->uniqueID) +
        ") inputs=" + std::to_string(e->numInputs) + " outputs=" + std::to_string(e->numOutputs) +
        " params=" + std::to_string(e->numParams) + " programs=" + std::to_string(e->numPrograms) +
        " latency=" + std::to_string(instance->latency()) +
        " editor=" + std::to_string((e->flags & effFlagsHasEditor) ? 1 : 0) +
        " flags=" + hex(e->flags) + " vst=" + std::to_string(vstVersion));
}

void checkParameterTexts(const CheckContext& inContext, Outcome& outOutcome)
{
    auto instance = newInstance(inContext.plugin, outOutcome);
    if (!instance)
        return;
    const int params = instance->numParams();
    // At level 1 each parameter is tried at 0, 0.5 and 1; otherwise at nine values from 0 to 1 in
    // steps of 0.125.
    const int steps = inContext.strictness.level == 1 ? 2 : 8;
    for (int i = 0; i < params; ++i)
    {
        const std::string where = "parameter " + std::to_string(i);
        const std::string name =
            probeText(*instance, effGetParamName, i, kParamTextLimit, where + " name", outOutcome);
        if (name.empty())
            outOutcome.fail(where + " has no name");
        probeText(*instance, effGetParamLabel, i, kParamTextLimit, where + " label", outOutcome);
        const float original = instance->getParameter(i);
        // The negated range test also fails a NaN, which every comparison rejects.
        if (!(original >= 0.0f && original <= 1.0f))
            outOutcome.fail(where + " reads " + std::to_string(original) + ", outside 0..1");
        for (int s = 0; s <= steps; ++s)
        {
            const float value = static_cast<float>(s) / static_cast<float>(steps);
            instance->setParameter(i, value);
            const float read = instance->getParameter(i);
            if (!(read >= 0.0f && read <= 1.0f))
                outOutcome.fail(where + " set to " + std::to_string(value) + " reads " +
                                std::to_string(read));
            probeText(*instance, effGetParamDisplay, i, kParamTextLimit,
                      where + " display at " + std::to_string(value), outOutcome);
        }
        // Each parameter is put back to the value it had before its sweep, so the next parameter's
        // texts are read with the others unchanged.
        instance->setParameter(i, original);
    }
    // Indices the plug-in does not have: the host's text stays as it was.
    const int outside[] = {-1, params, params + 1, 100000, INT_MIN, INT_MAX};
    for (int index : outside)
    {
        for (VstInt32 opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay})
        {
            TextProbe probe;
            instance->dispatch(opcode, index, 0, probe.buffer());
            if (!probe.untouched())
                outOutcome.fail("text of parameter " + std::to_string(index) + " (opcode " +
                                std::to_string(opcode) +
                                ") written though the index is out of range");
        }
        const float value = instance->getParameter(index);
        if (!std::isfinite(value))
            outOutcome.fail("parameter " + std::to_string(index) + " (out of range) reads " +
                            std::to_string(value));
        // Only the call itself is exercised here; nothing is read back.
        instance->setParameter(index, 0.5f);
    }
    if (!outOutcome.failed())
        outOutcome.note(std::to_string(params) + " parameters named, labelled and displayed at " +
                        std::to_string(steps + 1) + " values");
}

} // namespace validate
