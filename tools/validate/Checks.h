// The checks, one function each; Checks.cpp lists them in running order.
#pragma once

#include "Check.h"

namespace validate
{

// Every check has the same shape: it reaches the plug-in through inContext and records its verdict
// in outOutcome by calling fail, skip or note. This lets pluginChecks keep them all in one list of
// named Check entries.
void checkOpenCloseCold(const CheckContext& inContext, Outcome& outOutcome);
void checkOpenCloseWarm(const CheckContext& inContext, Outcome& outOutcome);
void checkTwoInstances(const CheckContext& inContext, Outcome& outOutcome);
void checkSymbolIsolation(const CheckContext& inContext, Outcome& outOutcome);
void checkInfo(const CheckContext& inContext, Outcome& outOutcome);
void checkParameterTexts(const CheckContext& inContext, Outcome& outOutcome);
void checkPrograms(const CheckContext& inContext, Outcome& outOutcome);
void checkStateRoundTrip(const CheckContext& inContext, Outcome& outOutcome);
// Only checkAudio takes an extra argument. pluginChecks wraps it in a lambda for each rate in
// Strictness::sampleRates, so it fits the two-argument shape the other checks have.
void checkAudio(const CheckContext& inContext, double inSampleRate, Outcome& outOutcome);
void checkOversizeBlocks(const CheckContext& inContext, Outcome& outOutcome);
void checkAutomation(const CheckContext& inContext, Outcome& outOutcome);
void checkThreadSafety(const CheckContext& inContext, Outcome& outOutcome);
void checkNoAllocation(const CheckContext& inContext, Outcome& outOutcome);
void checkNonFiniteInput(const CheckContext& inContext, Outcome& outOutcome);
void checkHugeInput(const CheckContext& inContext, Outcome& outOutcome);
void checkFuzz(const CheckContext& inContext, Outcome& outOutcome);
void checkEditor(const CheckContext& inContext, Outcome& outOutcome);

} // namespace validate
