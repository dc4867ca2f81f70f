#pragma once

// Pi and its multiples as single-precision floats. Every law of the effects
// computes with these very values; arithmetic done in double that must agree
// with those laws widens these rather than using the true pi.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
