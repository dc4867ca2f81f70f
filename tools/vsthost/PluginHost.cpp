/*
 * Loads a VST 2.4 plug-in through PluginLibrary and checks the instance record it returns. It then
 * forwards the host's life-cycle, processing, parameter, program and text calls to that record's
 * dispatcher and function pointers. The plug-in's calls arrive at the static callbackEntry. While
 * VSTPluginMain runs, callbackEntry finds the owning PluginHost through a thread-local pointer,
 * afterwards through the record's user field, and hands the call to the virtual hostCallback.
 * mResumed lets unload suspend before effClose, and the atomic counters keep what the plug-in
 * reported.
 */
#include "PluginHost.h"

#include <cmath>
#include <cstring>

namespace vsthost
{

namespace
{

// The host being loaded on this thread: a plug-in calls back from inside
// VSTPluginMain, before the host can tell which record is whose.
thread_local PluginHost* tLoadingHost = nullptr;

// Far beyond any real plug-in; a record outside these bounds is garbage.
constexpr VstInt32 kMaxChannels = 256;
constexpr VstInt32 kMaxCount = 1 << 20;

// Hosts answer "don't know" (0) to what they have not heard of, English (1)
// as language and "automation off" (1) as automation state.
constexpr VstIntPtr kLanguageEnglish = 1;
constexpr VstIntPtr kAutomationOff = 1;

// Copies at most inSize - 1 characters and always terminates at inSize - 1, so a longer host name
// is cut to the VST limit. A null pointer writes nothing.
void copyAnswer(void* outPtr, const char* inText, size_t inSize)
{
    if (!outPtr)
        return;
    char* text = static_cast<char*>(outPtr);
    std::strncpy(text, inText, inSize - 1);
    text[inSize - 1] = 0;
}

} // namespace

PluginHost::~PluginHost()
{
    unload();
}

bool PluginHost::load(const std::string& inPath, std::string& outError)
{
    // Because it unloads first, a second load on the same object closes the earlier instance and
    // library before opening the new one.
    unload();
    if (!mLibrary.open(inPath, outError))
        return false;

    // The pointer is saved and restored rather than cleared, so whatever was set on this thread
    // before the call is back afterwards.
    PluginHost* previous = tLoadingHost;
    tLoadingHost = this;
    AEffect* effect = mLibrary.entry()(callbackEntry);
    tLoadingHost = previous;

    if (!effect)
    {
        outError = "the plug-in refused to create an instance: " + inPath;
        mLibrary.close();
        return false;
    }
    if (effect->magic != kEffectMagic || !effect->dispatcher)
    {
        // Its dispatcher cannot be trusted to close it: leave the record be.
        outError =
            "not a VST 2.4 plug-in: " + inPath + " returned a record without the magic number";
        mLibrary.close();
        return false;
    }
    // Only past the magic check is the dispatcher used to close the instance. Counts outside
    // 0..256 channels or 0..1<<20 parameters and programs make the record unusable.
    if (effect->numInputs < 0 || effect->numInputs > kMaxChannels || effect->numOutputs < 0 ||
        effect->numOutputs > kMaxChannels || effect->numParams < 0 ||
        effect->numParams > kMaxCount || effect->numPrograms < 0 || effect->numPrograms > kMaxCount)
    {
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        outError = "not a usable plug-in: " + inPath +
                   " reports impossible channel, parameter or program counts";
        mLibrary.close();
        return false;
    }
    // user is set only once the record passed every check. From then on callbackEntry finds this
    // host through it after tLoadingHost is restored.
    effect->user = this;
    mEffect = effect;
    mResumed = false;
    return true;
}

void PluginHost::unload()
{
    if (mEffect)
    {
        // Suspends before effClose, in the order the life cycle runs.
        if (mResumed)
            suspend();
        mEffect->dispatcher(mEffect, effClose, 0, 0, nullptr, 0.0f);
        mEffect = nullptr;
    }
    mLibrary.close();
}

VstIntPtr PluginHost::dispatch(VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr inValue, void* inPtr,
                               float inOpt)
{
    return mEffect ? mEffect->dispatcher(mEffect, inOpcode, inIndex, inValue, inPtr, inOpt) : 0;
}

void PluginHost::open()
{
    dispatch(effOpen);
}

void PluginHost::setSampleRate(double inRate)
{
    mSampleRate = inRate;
    dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(inRate));
}

void PluginHost::setBlockSize(VstInt32 inBlockSize)
{
    mBlockSize = inBlockSize;
    dispatch(effSetBlockSize, 0, inBlockSize);
}

void PluginHost::resume()
{
    dispatch(effMainsChanged, 0, 1);
    mResumed = true;
}

void PluginHost::suspend()
{
    dispatch(effMainsChanged, 0, 0);
    mResumed = false;
}

void PluginHost::process(float** inInputs, float** inOutputs, VstInt32 inFrames)
{
    if (!mEffect || inFrames <= 0)
        return;
    if (mEffect->processReplacing)
    {
        mEffect->processReplacing(mEffect, inInputs, inOutputs, inFrames);
    }
    else if (mEffect->process)
    {
        // The accumulating entry adds into its outputs, so each of the numOutputs channels is
        // zeroed first. inOutputs must therefore hold at least that many channels of inFrames
        // samples.
        for (VstInt32 c = 0; c < mEffect->numOutputs; ++c)
            std::memset(inOutputs[c], 0, sizeof(float) * static_cast<size_t>(inFrames));
        mEffect->process(mEffect, inInputs, inOutputs, inFrames);
    }
}

void PluginHost::setParameter(VstInt32 inIndex, float inValue)
{
    if (mEffect && mEffect->setParameter)
        mEffect->setParameter(mEffect, inIndex, inValue);
}

float PluginHost::getParameter(VstInt32 inIndex)
{
    return (mEffect && mEffect->getParameter) ? mEffect->getParameter(mEffect, inIndex) : 0.0f;
}

void PluginHost::setProgram(VstInt32 inProgram)
{
    dispatch(effBeginSetProgram);
    dispatch(effSetProgram, 0, inProgram);
    dispatch(effEndSetProgram);
}

VstInt32 PluginHost::getProgram()
{
    return static_cast<VstInt32>(dispatch(effGetProgram));
}

std::string PluginHost::textReply(VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr inValue)
{
    char buffer[kTextBufferSize];
    std::memset(buffer, 0, sizeof(buffer));
    // The buffer is zeroed and its last byte forced to 0. A plug-in that writes nothing gives "",
    // and one that fills all 512 bytes without a terminator gives at most 511 characters.
    dispatch(inOpcode, inIndex, inValue, buffer);
    buffer[kTextBufferSize - 1] = 0;
    return buffer;
}

std::string PluginHost::effectName()
{
    return textReply(effGetEffectName);
}

std::string PluginHost::vendorString()
{
    return textReply(effGetVendorString);
}

std::string PluginHost::productString()
{
    return textReply(effGetProductString);
}

std::string PluginHost::parameterName(VstInt32 inIndex)
{
    return textReply(effGetParamName, inIndex);
}

std::string PluginHost::parameterLabel(VstInt32 inIndex)
{
    return textReply(effGetParamLabel, inIndex);
}

std::string PluginHost::parameterDisplay(VstInt32 inIndex)
{
    return textReply(effGetParamDisplay, inIndex);
}

std::vector<std::string> PluginHost::programNames()
{
    std::vector<std::string> names;
    if (!mEffect)
        return names;
    const VstInt32 count = mEffect->numPrograms;
    // With count 0 the loop does not run and indexed stays true, so an empty list returns. The
    // first index the plug-in answers 0 to ends the loop and falls through to the switching path.
    bool indexed = true;
    for (VstInt32 i = 0; i < count && indexed; ++i)
    {
        char buffer[kTextBufferSize];
        std::memset(buffer, 0, sizeof(buffer));
        indexed = dispatch(effGetProgramNameIndexed, i, -1, buffer) != 0;
        buffer[kTextBufferSize - 1] = 0;
        if (indexed)
            names.emplace_back(buffer);
    }
    if (indexed)
        return names;

    // Names from the indexed attempt are dropped and the list is rebuilt from program 0 by
    // switching. setProgram is skipped when the plug-in is already on i, and the program current
    // before is restored at the end.
    names.clear();
    const VstInt32 current = getProgram();
    for (VstInt32 i = 0; i < count; ++i)
    {
        if (getProgram() != i)
            setProgram(i);
        names.push_back(textReply(effGetProgramName));
    }
    if (getProgram() != current)
        setProgram(current);
    return names;
}

VstIntPtr PluginHost::hostCallback(VstInt32 inOpcode, VstInt32 /*inIndex*/, VstIntPtr /*inValue*/,
                                   void* inPtr, float /*inOpt*/)
{
    switch (inOpcode)
    {
    case audioMasterAutomate:
        // Automation is answered 0 but counted; begin and end of edits are counted too. The
        // counters are atomic because these calls may come from any thread.
        ++mAutomateCount;
        return 0;
    case audioMasterVersion:
        return kHostVstVersion;
    case audioMasterIOChanged:
        ++mIoChangedCount;
        return 1;
    case audioMasterGetSampleRate:
        // The sample rate is rounded to the nearest integer, so 44100.0 gives 44100 and 48000.6
        // gives 48001.
        return static_cast<VstIntPtr>(std::lround(mSampleRate));
    case audioMasterGetBlockSize:
        return mBlockSize;
    case audioMasterGetAutomationState:
        return kAutomationOff;
    case audioMasterGetLanguage:
        return kLanguageEnglish;
    case audioMasterGetVendorString:
        // Answers 1 only when there was a buffer to write into.
        copyAnswer(inPtr, kHostVendor, kVstMaxVendorStrLen);
        return inPtr ? 1 : 0;
    case audioMasterGetProductString:
        copyAnswer(inPtr, kHostProduct, kVstMaxProductStrLen);
        return inPtr ? 1 : 0;
    case audioMasterGetVendorVersion:
        return 1;
    case audioMasterBeginEdit:
        ++mBeginEditCount;
        return 1;
    case audioMasterEndEdit:
        ++mEndEditCount;
        return 1;
    default:
        return 0;
    }
}

VstIntPtr PluginHost::callbackEntry(AEffect* inEffect, VstInt32 inOpcode, VstInt32 inIndex,
                                    VstIntPtr inValue, void* inPtr, float inOpt)
{
    // While loading, the record's user field is not ours yet.
    PluginHost* host = tLoadingHost;
    // tLoadingHost wins over user, because user is still unset while VSTPluginMain runs.
    if (!host && inEffect)
        host = static_cast<PluginHost*>(inEffect->user);
    if (host)
        return host->hostCallback(inOpcode, inIndex, inValue, inPtr, inOpt);
    // A call we cannot place (another thread while loading): still say which
    // interface this host speaks.
    return inOpcode == audioMasterVersion ? kHostVstVersion : 0;
}

} // namespace vsthost
