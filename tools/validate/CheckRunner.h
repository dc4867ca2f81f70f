// Runs one check in a forked child with a time limit, so that a crash, an
// abort or a hang inside the plug-in becomes a failed check instead of the
// end of the validator.
#pragma once

#include "Check.h"

namespace validate
{

Outcome runIsolated(const Check& inCheck, const CheckContext& inContext);

} // namespace validate
