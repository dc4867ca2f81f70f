// How hard the validator pushes a plug-in. Level 1 fits a CI run; level 3
// is the long soak.
#pragma once

#include <vector>

namespace validate
{

struct Strictness
{
    int level = 1;
    int coldCycles = 0;         // library loaded and unloaded each time
    int warmCycles = 0;         // instances made and closed in a loaded library
    long samplesPerSetting = 0; // audio per sample rate and block size
    int automationBlocks = 0;   // 32-sample blocks with random parameter values
    int threadBlocks = 0;       // blocks processed while another thread changes things
    int threadSeconds = 0;      // ...or for this long, whichever ends first
    long fuzzCalls = 0;         // random parameter, program and name calls
    int editorCycles = 0;       // editor opened and closed while processing
    int timeoutSeconds = 0;     // one check that runs longer has hung
    std::vector<double> sampleRates;
    std::vector<int> blockSizes;
};

// Levels outside 1..3 are clamped.
Strictness strictnessFor(int inLevel);

} // namespace validate
