/*
 * Builds the ordered list of named checks that main runs one by one on each plug-in. The audio
 * check is repeated once for each sample rate the strictness lists, between the fixed checks that
 * come before and after it.
 */
#include "Checks.h"

namespace validate
{

std::vector<Check> pluginChecks(const Strictness& inStrictness)
{
    std::vector<Check> checks = {
        {"open-close-cold", checkOpenCloseCold},
        {"open-close-warm", checkOpenCloseWarm},
        {"two-instances", checkTwoInstances},
        {"symbol-isolation", checkSymbolIsolation},
        {"info", checkInfo},
        {"parameter-texts", checkParameterTexts},
        {"programs", checkPrograms},
        {"state-round-trip", checkStateRoundTrip},
    };
    // One audio check per rate, named by the whole-hertz value, so 44100 gives "audio-44100". Each
    // lambda captures its own copy of rate. With the six rates strictnessFor sets, this adds six
    // audio checks between state-round-trip and oversize-blocks.
    for (double rate : inStrictness.sampleRates)
        checks.push_back({"audio-" + std::to_string(static_cast<int>(rate)),
                          [rate](const CheckContext& c, Outcome& o)
                          {
                              checkAudio(c, rate, o);
                          }});
    checks.push_back({"oversize-blocks", checkOversizeBlocks});
    checks.push_back({"automation", checkAutomation});
    checks.push_back({"thread-safety", checkThreadSafety});
    checks.push_back({"no-allocation", checkNoAllocation});
    checks.push_back({"non-finite-input", checkNonFiniteInput});
    checks.push_back({"huge-input", checkHugeInput});
    checks.push_back({"fuzz", checkFuzz});
    checks.push_back({"editor", checkEditor});
    return checks;
}

} // namespace validate
