// How the test effect tells its host which virtual call it received: it
// calls the host with audioMasterVendorSpecific, the call's code as index,
// an integer argument as value, a text as ptr and a number as opt.
#pragma once

#include "aeffect.h"

namespace testeffect
{

enum SpyCall : VstInt32
{
    kSpyOpen = 1, // value: block size, opt: sample rate (as stored)
    kSpyClose,
    kSpyDestroyed,
    kSpySuspend,
    kSpyResume,
    kSpySetProgram,     // value: program
    kSpySetSampleRate,  // opt: the rate stored afterwards
    kSpySetBlockSize,   // value: the block size stored afterwards
    kSpySetProgramName, // ptr: the text the effect received
    kSpySetParameter,   // value: index, opt: value
};

constexpr VstInt32 kNumPrograms = 2;
constexpr VstInt32 kNumParameters = 3;
constexpr VstInt32 kUniqueId = 0x54657374; // 'Test'
constexpr VstInt32 kLatency = 7;

} // namespace testeffect
