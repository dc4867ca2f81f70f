/*
 * Turns a strictness level into the counts and durations the checks read. The sample rates and
 * block sizes are the same at every level; only the amount of work grows.
 */
#include "Strictness.h"

namespace validate
{

Strictness strictnessFor(int inLevel)
{
    Strictness s;
    // Clamps the level, so 0 becomes 1 and 7 becomes 3. The default case therefore handles only
    // level 3.
    s.level = inLevel < 1 ? 1 : (inLevel > 3 ? 3 : inLevel);
    s.sampleRates = {22050, 44100, 48000, 88200, 96000, 192000};
    s.blockSizes = {1, 16, 64, 256, 512, 1024, 4096};
    switch (s.level)
    {
    case 1:
        s.coldCycles = 10;
        s.warmCycles = 50;
        s.samplesPerSetting = 24576;
        s.automationBlocks = 5000;
        s.threadBlocks = 8000;
        s.threadSeconds = 20;
        s.fuzzCalls = 20000;
        s.editorCycles = 5;
        s.timeoutSeconds = 300;
        break;
    case 2:
        s.coldCycles = 20;
        s.warmCycles = 100;
        s.samplesPerSetting = 65536;
        s.automationBlocks = 20000;
        s.threadBlocks = 30000;
        s.threadSeconds = 60;
        s.fuzzCalls = 50000;
        s.editorCycles = 10;
        s.timeoutSeconds = 600;
        break;
    default:
        s.coldCycles = 100;
        s.warmCycles = 500;
        s.samplesPerSetting = 192000;
        s.automationBlocks = 50000;
        s.threadBlocks = 100000;
        s.threadSeconds = 300;
        s.fuzzCalls = 100000;
        s.editorCycles = 30;
        s.timeoutSeconds = 1800;
        break;
    }
    return s;
}

} // namespace validate
