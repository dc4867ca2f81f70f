#pragma once

// The sample rates both effects run at as the host sets them; any other rate
// is taken as 44100 Hz, so that nothing that depends on the rate meets an
// unplanned value.
constexpr int kNumValidSampleRates = 10;
extern const int kValidSampleRates[kNumValidSampleRates];

// The rate used for every computation that depends on it: inRate itself when
// its whole number of hertz is a supported rate, else 44100.
float ValidSampleRate(float inRate);
// The entry of kValidSampleRates that inRate's whole number of hertz
// matches, or -1 for an unsupported rate.
int ValidSampleRateIndex(float inRate);
