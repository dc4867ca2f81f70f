// The three loops of a vocoder frame that cost the most (analysis, groove
// mapping, synthesis), in one plain scalar form and in vector forms for the
// instruction sets a processor may have. Every form gives the scalar one's
// results bit for bit: the vector forms compute the same double-precision
// arithmetic in the same order, take arc tangent, sine and cosine from SLEEF,
// and hand any bin whose rounded result a difference of a few units in the
// last place of those functions could change to the scalar form, which asks
// the C library.
//
// The vector forms live in files of their own built for their instruction
// set; this header, which they include, holds only data and declarations, so
// that no code built for a newer processor can be shared with an older one.
#pragma once

#include "ParameterLaws.h"

#include <stdint.h>

constexpr int kNumBins = kFrameSize / 2 + 1; // 513
constexpr int kMaxGrooves = 10;
// Source-bin rows are padded to whole vectors of up to 16 lanes.
constexpr int kSourceRowLength = 528;

struct AnalyseArgs
{
    const float* mSpectrum; // kNumBins interleaved (real, imaginary) pairs
    float* mLastPhase;
    float* mAnaMagn;
    float* mAnaFreq;
    double mBinHz;
    double mPhaseStep;
    double mOverlap;
};

// What every channel's groove mapping of one frame shares: for each groove
// the analysis bin each synthesis bin reads (-1: the groove skips the bin),
// its ratio and its gain.
struct GrooveSources
{
    int mNumGrooves;
    float mRatio[kMaxGrooves];
    float mGain[kMaxGrooves];
    alignas(64) int32_t mSource[kMaxGrooves][kSourceRowLength];
};

struct MapGroovesArgs
{
    const GrooveSources* mSources;
    const float* mAnaMagn;
    const float* mAnaFreq;
    float* mSynMagn;
    float* mSynFreq;
};

struct SynthesiseArgs
{
    const float* mSynFreq;
    const float* mSynMagn;
    float* mSumPhase;
    float* mSpectrum; // kNumBins interleaved pairs; bins 1 to 511 are written
    double mBinHz;
    double mPhaseStep;
    double mOverlap;
};

struct VocoderKernels
{
    const char* mName;
    // The source rows of the first mNumGrooves grooves from their ratios:
    // beyond the top bin, or no number at all (a ratio of 0 or NaN that only
    // an out-of-range "Range" can make), the groove skips the bin.
    void (*mFillSources)(GrooveSources* ioSources);
    // Bins 1 to 512.
    void (*mAnalyse)(const AnalyseArgs* inArgs);
    // Bins 0 to 512 of the synthesis magnitudes and frequencies.
    void (*mMapGrooves)(const MapGroovesArgs* inArgs);
    // Bins 1 to 511.
    void (*mSynthesise)(const SynthesiseArgs* inArgs);
};

enum class KernelSet
{
    Scalar,
    Sse2,
    Avx2,
    Avx512,
};

// Whether this processor runs a set, and the set's kernels.
bool KernelSetSupported(KernelSet inSet);
const VocoderKernels& KernelsOf(KernelSet inSet);
// The fastest set this processor runs.
KernelSet BestKernelSet();

// The scalar forms of one bin, for the vector forms' doubtful bins.
void AnalyseBinScalar(const AnalyseArgs* inArgs, int inBin);
void SynthesiseBinScalar(const SynthesiseArgs* inArgs, int inBin);

// Each vector set's kernels, defined in its own file.
extern const VocoderKernels kScalarKernels;
extern const VocoderKernels kSse2Kernels;
extern const VocoderKernels kAvx2Kernels;
extern const VocoderKernels kAvx512Kernels;
