#pragma once

// Points of the effect's transforms: twice its blocks of 512 samples.
constexpr int kTransformSize = 1024;
// Bins of those transforms that the pan curve covers (all but the Nyquist bin).
constexpr int kNumBins = kTransformSize / 2;

// Semitones above 65.406395 Hz (pitch 0); 0 Hz counts as 1 Hz.
float FreqToPitch(float inHz);

// Fills outBinPitch[0 .. kNumBins) with the pitch of each bin's centre
// frequency for a transform of kTransformSize points at inRate.
void FillPitchTable(float inRate, float* outBinPitch);
