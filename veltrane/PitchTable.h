#pragma once

// Bins of the effect's 1024-point transforms that the pan curve covers.
constexpr int kNumBins = 512;

// Sample rates the effect runs at; any other is treated as 44100 Hz.
constexpr int kNumValidSampleRates = 10;
extern const int kValidSampleRates[kNumValidSampleRates];

// The rate used for every computation that depends on it: inRate itself when
// its whole number of hertz is a supported rate, else 44100.
float ValidSampleRate(float inRate);
// The entry of kValidSampleRates that inRate's whole number of hertz
// matches, or -1 for an unsupported rate.
int ValidSampleRateIndex(float inRate);

// Semitones above 65.406395 Hz (pitch 0); 0 Hz counts as 1 Hz.
float FreqToPitch(float inHz);

// Fills outBinPitch[0 .. kNumBins) with the pitch of each bin's centre
// frequency for a 1024-point transform at inRate.
void FillPitchTable(float inRate, float* outBinPitch);
