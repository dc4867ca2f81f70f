// The bounds the editor command holds its numbers to, so that a typing
// error cannot keep it idling for days or ask X for a giant window.
#pragma once

namespace vsthost
{

// The longest idle, after --idle or in a 'wait' step.
constexpr long long kMaxIdleMs = 600000;
// The largest window side, and how far outside the window a step may point.
constexpr int kMaxWindowSide = 8192;

} // namespace vsthost
