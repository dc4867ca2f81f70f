// Drives the small test plug-in only through its AEffect record, as a host
// does. The effect reports every virtual call it receives back to the host
// (testeffect_spy.h), so each test sees exactly what the layer forwarded.
#include "LoadedPluginTest.h"
#include "aeffect.h"
#include "hoststrings.h"
#include "testeffect_spy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace testeffect;

// One record per audioMasterVendorSpecific callback: the callback's index goes into call, its
// value and opt are kept as sent, and ptr is kept as text.
struct Report
{
    VstInt32 call;
    VstIntPtr value;
    // This is copied up to the terminator at report time, so later changes to the effect's buffer
    // do not alter what a test reads.
    std::string text;
    float opt;
};

// Reports in arrival order; tests compare its size and entries by position, so it must be cleared
// before the calls under test.
std::vector<Report> gReports;
// The answer to audioMasterVersion; SetUp puts it back to 2400 because a test may set it to 0 to
// make the entry point refuse the host.
VstIntPtr gHostVersion = 2400;

// Answers only the version query; it records vendor-specific calls and returns 0 for every other
// opcode.
VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                       float opt)
{
    if (opcode == audioMasterVersion)
        return gHostVersion;
    if (opcode == audioMasterVendorSpecific)
        gReports.push_back({index, value, ptr ? static_cast<const char*>(ptr) : "", opt});
    return 0;
}

// Fill byte for host buffers: any byte that differs from it after a call shows the layer wrote
// there.
constexpr unsigned char kCanary = 0xAB;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Fixture that loads the plug-in through hostCallback before each test, leaving mEffect, mEntry
// and Dispatch to the tests.
class LoadedPlugin : public brxtest::LoadedPluginTest
{
protected:
    void SetUp() override
    {
        gReports.clear();
        // Restored before loading so the load always sees a host version of 2400.
        gHostVersion = 2400;
        LoadPlugin(TEST_PLUGIN_PATH, hostCallback);
        // Cleared again so reports made while loading do not count toward a test's expected
        // totals.
        gReports.clear();
    }
};

// Real hosts read the record at these byte offsets (64-bit Linux).
TEST(RecordLayout, FieldsSitWhereHostsReadThem)
{
    struct Field
    {
        const char* name;
        size_t offset;
        size_t expected;
    };
    // Pointers take 8 bytes and VstInt32 takes 4, so flags at 56 is followed by 4 bytes of padding
    // before resvd1 at 64.
    const Field fields[] = {
        {"magic", offsetof(AEffect, magic), 0},
        {"dispatcher", offsetof(AEffect, dispatcher), 8},
        {"process", offsetof(AEffect, process), 16},
        {"setParameter", offsetof(AEffect, setParameter), 24},
        {"getParameter", offsetof(AEffect, getParameter), 32},
        {"numPrograms", offsetof(AEffect, numPrograms), 40},
        {"numParams", offsetof(AEffect, numParams), 44},
        {"numInputs", offsetof(AEffect, numInputs), 48},
        {"numOutputs", offsetof(AEffect, numOutputs), 52},
        {"flags", offsetof(AEffect, flags), 56},
        {"resvd1", offsetof(AEffect, resvd1), 64},
        {"resvd2", offsetof(AEffect, resvd2), 72},
        {"initialDelay", offsetof(AEffect, initialDelay), 80},
        {"realQualities", offsetof(AEffect, realQualities), 84},
        {"offQualities", offsetof(AEffect, offQualities), 88},
        {"ioRatio", offsetof(AEffect, ioRatio), 92},
        {"object", offsetof(AEffect, object), 96},
        {"user", offsetof(AEffect, user), 104},
        {"uniqueID", offsetof(AEffect, uniqueID), 112},
        {"version", offsetof(AEffect, version), 116},
        {"processReplacing", offsetof(AEffect, processReplacing), 120},
        {"processDoubleReplacing", offsetof(AEffect, processDoubleReplacing), 128},
        {"future", offsetof(AEffect, future), 136},
    };
    for (const Field& field : fields)
        EXPECT_EQ(field.offset, field.expected) << field.name;
    // future starts at 136, so a size of 192 leaves it 56 bytes.
    EXPECT_EQ(sizeof(AEffect), 192u);
    // The four characters are packed with 'V' in the highest byte, as hosts compare it.
    EXPECT_EQ(kEffectMagic, ('V' << 24) | ('s' << 16) | ('t' << 8) | 'P');
}

TEST_F(LoadedPlugin, EntryPointRefusesHostsThatDoNotSpeakTheInterface)
{
    // With a host version of 0 the entry point gives no effect, and it also gives none for a null
    // callback.
    gHostVersion = 0;
    EXPECT_EQ(mEntry(hostCallback), nullptr);
    EXPECT_EQ(mEntry(nullptr), nullptr);
    gHostVersion = 2400;
    // Once the version is restored, a second call makes a distinct instance, which is closed here
    // so it does not outlive the test.
    AEffect* second = mEntry(hostCallback);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, mEffect);
    second->dispatcher(second, effClose, 0, 0, nullptr, 0.0f);
}

// One forwarding case: the opcode, value and opt sent, the spy call expected, and the value and
// opt that call should report.
struct Forwarded
{
    const char* name;
    VstInt32 opcode;
    VstIntPtr value;
    float opt;
    SpyCall call;
    VstIntPtr reportedValue;
    float reportedOpt;
};

class ForwardedOpcode : public LoadedPlugin, public ::testing::WithParamInterface<Forwarded>
{
};

TEST_P(ForwardedOpcode, ReachesTheVirtualCallOfTheSameName)
{
    const Forwarded& c = GetParam();
    // Each of these opcodes answers 0 and yields exactly one report.
    EXPECT_EQ(Dispatch(c.opcode, 0, c.value, nullptr, c.opt), 0);
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_EQ(gReports[0].call, c.call);
    EXPECT_EQ(gReports[0].value, c.reportedValue);
    // Compared exactly, since each opt is passed through unchanged.
    EXPECT_EQ(gReports[0].opt, c.reportedOpt);
}

// Each case's name becomes the test name through the lambda below.
INSTANTIATE_TEST_SUITE_P(
    Opcodes, ForwardedOpcode,
    ::testing::Values(
        // effOpen reports the stored defaults: blocks of 1024 at 44100 Hz.
        Forwarded{"Open", effOpen, 0, 0.0f, kSpyOpen, 1024, 44100.0f},
        Forwarded{"MainsOff", effMainsChanged, 0, 0.0f, kSpySuspend, 0, 0.0f},
        Forwarded{"MainsOn", effMainsChanged, 1, 0.0f, kSpyResume, 0, 0.0f},
        Forwarded{"MainsOtherValue", effMainsChanged, 7, 0.0f, kSpyResume, 0, 0.0f},
        Forwarded{"MainsNegative", effMainsChanged, -1, 0.0f, kSpyResume, 0, 0.0f},
        Forwarded{"SampleRate", effSetSampleRate, 0, 48000.0f, kSpySetSampleRate, 0, 48000.0f},
        Forwarded{"OddSampleRate", effSetSampleRate, 0, 11025.5f, kSpySetSampleRate, 0, 11025.5f},
        Forwarded{"BlockSize", effSetBlockSize, 256, 0.0f, kSpySetBlockSize, 256, 0.0f},
        Forwarded{"BlockSizeOne", effSetBlockSize, 1, 0.0f, kSpySetBlockSize, 1, 0.0f},
        Forwarded{"ProgramFirst", effSetProgram, 0, 0.0f, kSpySetProgram, 0, 0.0f},
        Forwarded{"ProgramLast", effSetProgram, kNumPrograms - 1, 0.0f, kSpySetProgram,
                  kNumPrograms - 1, 0.0f}),
    [](const ::testing::TestParamInfo<Forwarded>& info) { return info.param.name; });

// Values a host may send but no effect can use: the call never reaches it.
TEST_F(LoadedPlugin, UnusableHostValuesAreDropped)
{
    // A host message that must not reach the effect.
    struct Dropped
    {
        VstInt32 opcode;
        VstIntPtr value;
        float opt;
    };
    // 1 << 40 and 1 << 32 have zero in their low 32 bits; if they were cut to 32 bits they would
    // become program 0 and block size 0. Dropping them shows the full width is checked. Sample
    // rates are dropped when they are not finite, not positive, or as large as 1e30.
    const Dropped cases[] = {
        {effSetProgram, -1, 0.0f},
        {effSetProgram, kNumPrograms, 0.0f},
        {effSetProgram, VstIntPtr(1) << 40, 0.0f},
        {effSetProgram, std::numeric_limits<VstIntPtr>::min(), 0.0f},
        {effSetSampleRate, 0, kNaN},
        {effSetSampleRate, 0, kInf},
        {effSetSampleRate, 0, -kInf},
        {effSetSampleRate, 0, 0.0f},
        {effSetSampleRate, 0, -44100.0f},
        {effSetSampleRate, 0, 1e30f},
        {effSetBlockSize, 0, 0.0f},
        {effSetBlockSize, -512, 0.0f},
        {effSetBlockSize, VstIntPtr(1) << 32, 0.0f},
        {effSetBlockSize, std::numeric_limits<VstIntPtr>::max(), 0.0f},
    };
    // Each case must answer 0 and report nothing; the list is cleared so one failure does not
    // carry into the next case.
    for (const Dropped& c : cases)
    {
        EXPECT_EQ(Dispatch(c.opcode, 0, c.value, nullptr, c.opt), 0);
        EXPECT_TRUE(gReports.empty())
            << "opcode " << c.opcode << " value " << c.value << " opt " << c.opt;
        gReports.clear();
    }
    // Every effSetProgram above was dropped, so the current program is still 0.
    EXPECT_EQ(Dispatch(effGetProgram), 0);

    // Indices outside [0, kNumParameters): the set is ignored and the get answers 0.
    const VstInt32 badIndices[] = {-1, kNumParameters, std::numeric_limits<VstInt32>::max(),
                                   std::numeric_limits<VstInt32>::min()};
    for (VstInt32 index : badIndices)
    {
        mEffect->setParameter(mEffect, index, 0.5f);
        EXPECT_EQ(mEffect->getParameter(mEffect, index), 0.0f) << index;
    }
    // Non-finite values are ignored, so parameter 0 keeps 1.0f, the value it had on loading.
    for (float value : {kNaN, kInf, -kInf})
        mEffect->setParameter(mEffect, 0, value);
    EXPECT_TRUE(gReports.empty());
    EXPECT_EQ(mEffect->getParameter(mEffect, 0), 1.0f);
}

TEST_F(LoadedPlugin, ParameterValuesAreHeldToTheInterfacesRange)
{
    // Values are clamped into [0, 1]. For example, 1.5 reaches the effect as 1.0 and -0.1 as 0.0,
    // and getParameter then returns the clamped value.
    const struct
    {
        float sent;
        float received;
    } cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f},  {1.0f, 1.0f},  {1.5f, 1.0f},
                 {1e30f, 1.0f},  {-0.1f, 0.0f}, {-1e30f, 0.0f}};
    for (const auto& c : cases)
    {
        gReports.clear();
        mEffect->setParameter(mEffect, 1, c.sent);
        ASSERT_EQ(gReports.size(), 1u);
        EXPECT_EQ(gReports[0].call, kSpySetParameter);
        // The report's value carries the parameter index.
        EXPECT_EQ(gReports[0].value, 1);
        EXPECT_EQ(gReports[0].opt, c.received) << c.sent;
        EXPECT_EQ(mEffect->getParameter(mEffect, 1), c.received);
    }
}

TEST_F(LoadedPlugin, BaseDefaultsAnswerAsTheInterfaceExpects)
{
    // A writable array, since the dispatcher takes a non-const pointer.
    char canDo[] = "receiveVstEvents";
    // Starts non-null by pointing at itself, so the check below shows effGetChunk wrote null into
    // it.
    void* chunk = &chunk;
    // The identifier is packed the same way as kEffectMagic.
    EXPECT_EQ(Dispatch(effIdentify), ('N' << 24) | ('v' << 16) | ('E' << 8) | 'f');
    EXPECT_EQ(Dispatch(effGetVstVersion), 2400);
    EXPECT_EQ(Dispatch(effGetVendorVersion), 0);
    EXPECT_EQ(Dispatch(effGetPlugCategory), 0);
    EXPECT_EQ(Dispatch(effGetTailSize), 0);
    EXPECT_EQ(Dispatch(effCanDo, 0, 0, canDo), 0);
    EXPECT_EQ(Dispatch(effGetChunk, 0, 0, &chunk), 0);
    EXPECT_EQ(chunk, nullptr);
    // A 16-byte chunk from the host is accepted with an answer of 0.
    EXPECT_EQ(Dispatch(effSetChunk, 0, 16, canDo), 0);
    // The first and the last parameter both answer 1.
    for (VstInt32 index : {0, kNumParameters - 1})
        EXPECT_EQ(Dispatch(effCanBeAutomated, index), 1);
}

// Everything the layer does not turn into a call answers 0 and touches
// nothing, whatever the host hands along.
TEST_F(LoadedPlugin, EveryOtherOpcodeAnswersZeroAndWritesNothing)
{
    // The opcodes the layer turns into calls or answers itself; every other opcode from -16 to 255
    // is checked below.
    const std::set<VstInt32> handled = {
        effOpen,           effClose,           effSetProgram,       effGetProgram,
        effSetProgramName, effGetProgramName,  effGetParamLabel,    effGetParamDisplay,
        effGetParamName,   effSetSampleRate,   effSetBlockSize,     effMainsChanged,
        effEditGetRect,    effEditOpen,        effEditClose,        effEditIdle,
        effIdentify,       effGetChunk,        effSetChunk,         effCanBeAutomated,
        effGetEffectName,  effGetVendorString, effGetProductString, effGetVendorVersion,
        effCanDo,          effGetPlugCategory, effGetTailSize,      effGetVstVersion};
    // Refilled with the canary for each opcode, so a write is traced to the opcode that made it.
    unsigned char buffer[256];
    for (VstInt32 opcode = -16; opcode < 256; ++opcode)
    {
        if (handled.count(opcode))
            continue;
        std::memset(buffer, kCanary, sizeof(buffer));
        // Each opcode is sent six times: with the buffer, index 1 and opt 1.0, and with null,
        // index -1 and NaN, for each of the values 0, 1 and -1.
        for (VstIntPtr value : {VstIntPtr(0), VstIntPtr(1), VstIntPtr(-1)})
        {
            EXPECT_EQ(Dispatch(opcode, 1, value, buffer, 1.0f), 0) << "opcode " << opcode;
            EXPECT_EQ(Dispatch(opcode, -1, value, nullptr, kNaN), 0) << "opcode " << opcode;
        }
        // ASSERT stops at the first changed byte, so a writing opcode produces one failure, not
        // 256.
        for (unsigned char byte : buffer)
            ASSERT_EQ(byte, kCanary) << "opcode " << opcode;
    }
    EXPECT_TRUE(gReports.empty());
}

TEST_F(LoadedPlugin, NullPointersAreSafeForEveryOpcodeThatTakesOne)
{
    // Opcodes whose pointer argument the layer could read or write; with null, each must answer 0
    // for indices 0, 1 and -1 and reach no virtual call.
    const VstInt32 opcodes[] = {effSetProgramName,
                                effGetProgramName,
                                effGetParamLabel,
                                effGetParamDisplay,
                                effGetParamName,
                                effEditGetRect,
                                effEditOpen,
                                effGetChunk,
                                effSetChunk,
                                effGetEffectName,
                                effGetVendorString,
                                effGetProductString,
                                effCanDo,
                                effString2Parameter,
                                effGetProgramNameIndexed,
                                effGetInputProperties,
                                effGetOutputProperties,
                                effGetParameterProperties,
                                effGetMidiKeyName,
                                effGetSpeakerArrangement,
                                effSetSpeakerArrangement,
                                effProcessEvents,
                                effVendorSpecific,
                                effShellGetNextPlugin};
    for (VstInt32 opcode : opcodes)
        for (VstInt32 index : {0, 1, -1})
            EXPECT_EQ(Dispatch(opcode, index, 1, nullptr), 0) << opcode;
    EXPECT_TRUE(gReports.empty());
}

struct TextCase
{
    const char* name;
    VstInt32 opcode;
    VstInt32 index;
    const char* expected;
    size_t room; // bytes the layer may write, terminator included
};

// Parameterised over TextCase, so each host text opcode gets its own test.
class TextReply : public LoadedPlugin, public ::testing::WithParamInterface<TextCase>
{
};

// The host's buffer is followed by canary bytes; the reply must be the
// whole expected text (cut to the room) and nothing may land beyond it.
TEST_P(TextReply, IsCutToItsRoomAndWritesNothingBeyond)
{
    const TextCase& c = GetParam();
    unsigned char buffer[256];
    std::memset(buffer, kCanary, sizeof(buffer));
    // The answer is not checked here; only the buffer contents count.
    Dispatch(c.opcode, c.index, 0, buffer);
    const char* text = reinterpret_cast<const char*>(buffer);
    // A terminator must appear within the first room bytes. For example, "Param 1" has 7
    // characters, so it needs room of at least 8.
    ASSERT_LT(strnlen(text, c.room), c.room) << "no terminator within the room";
    // A text longer than the room is expected cut to room - 1 characters, leaving space for the
    // terminator.
    EXPECT_EQ(std::string(text), std::string(c.expected).substr(0, c.room - 1));
    // Checking starts just past the terminator, so every byte after the reply must still be the
    // canary.
    for (size_t i = std::strlen(text) + 1; i < sizeof(buffer); ++i)
        ASSERT_EQ(buffer[i], kCanary) << "byte " << i << " overwritten";
}

INSTANTIATE_TEST_SUITE_P(
    HostBuffers, TextReply,
    ::testing::Values(
        TextCase{"ProgramName", effGetProgramName, 0, "First", kVstMaxProgNameLen},
        TextCase{"ParamName", effGetParamName, 1, "Param 1", hoststrings::kParamTextLen},
        TextCase{"ParamLabel", effGetParamLabel, 0, "dB", hoststrings::kParamTextLen},
        TextCase{"ParamDisplay", effGetParamDisplay, 0, "0.00", hoststrings::kParamTextLen},
        TextCase{"LongParamDisplay", effGetParamDisplay, 2,
                 "a very long display text of more than sixty-four characters......",
                 hoststrings::kParamTextLen},
        TextCase{"EffectName", effGetEffectName, 0, "Test Effect", kVstMaxEffectNameLen},
        TextCase{"Vendor", effGetVendorString, 0, "Test Vendor", kVstMaxVendorStrLen},
        TextCase{"Product", effGetProductString, 0, "Test Product", kVstMaxProductStrLen}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Out-of-range indices must answer 0 and leave all 64 bytes untouched.
TEST_F(LoadedPlugin, ParameterTextsForIndicesOutOfRangeLeaveTheBufferAlone)
{
    unsigned char buffer[64];
    for (VstInt32 opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay})
    {
        for (VstInt32 index : {-1, kNumParameters, std::numeric_limits<VstInt32>::max(),
                               std::numeric_limits<VstInt32>::min()})
        {
            std::memset(buffer, kCanary, sizeof(buffer));
            EXPECT_EQ(Dispatch(opcode, index, 0, buffer), 0);
            for (unsigned char byte : buffer)
                ASSERT_EQ(byte, kCanary) << opcode << " " << index;
        }
    }
}

TEST_F(LoadedPlugin, ProgramNamesAreCutAndNeverReadPastTheirRoom)
{
    // 1000 characters and no terminator anywhere: reading past the end is an
    // overread that AddressSanitizer reports.
    std::vector<char> name(1000, 'x');
    // The spy reports only kVstMaxProgNameLen - 1 characters, so the name is cut with room for a
    // terminator.
    Dispatch(effSetProgramName, 0, 0, name.data());
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_EQ(gReports[0].call, kSpySetProgramName);
    EXPECT_EQ(gReports[0].text, std::string(kVstMaxProgNameLen - 1, 'x'));

    // Exactly kVstMaxProgNameLen bytes, so a reply longer than the room would overflow this array.
    char reply[kVstMaxProgNameLen];
    Dispatch(effGetProgramName, 0, 0, reply);
    EXPECT_EQ(std::string(reply), std::string(kVstMaxProgNameLen - 1, 'x'));

    // Program 1 keeps its own name, so the cut name was stored for program 0 only.
    Dispatch(effSetProgram, 0, 1);
    EXPECT_EQ(Dispatch(effGetProgram), 1);
    Dispatch(effGetProgramName, 0, 0, reply);
    EXPECT_STREQ(reply, "Second");
}

TEST_F(LoadedPlugin, ProcessingRunsTheEffectOnTheHostsBuffers)
{
    // Mains are switched on and parameter 0 is set to 0.5 before processing.
    Dispatch(effMainsChanged, 0, 1);
    mEffect->setParameter(mEffect, 0, 0.5f);
    float left[5] = {1, 2, 3, 4, 5};
    float right[5] = {-1, -2, -3, -4, -5};
    float outLeft[5] = {};
    float outRight[5] = {};
    float* inputs[] = {left, right};
    float* outputs[] = {outLeft, outRight};
    // Each output sample is its input times parameter 0, so left 3 gives 1.5 and right -3 gives
    // -1.5.
    mEffect->processReplacing(mEffect, inputs, outputs, 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(outLeft[i], 0.5f * left[i]);
        EXPECT_EQ(outRight[i], 0.5f * right[i]);
    }
}

TEST_F(LoadedPlugin, EmptyOrBufferlessBlocksAreNotProcessed)
{
    Dispatch(effMainsChanged, 0, 1);
    float in[4] = {1, 1, 1, 1};
    float out[2][4];
    float* inputs[] = {in, in};
    float* outputs[] = {out[0], out[1]};
    float* halfInputs[] = {in, nullptr};
    float* halfOutputs[] = {out[0], nullptr};
    const struct
    {
        float** inputs;
        float** outputs;
        VstInt32 frames;
    } cases[] = {
        {inputs, outputs, 0},
        {inputs, outputs, -1},
        {inputs, outputs, std::numeric_limits<VstInt32>::min()},
        {nullptr, outputs, 4},
        {inputs, nullptr, 4},
        {nullptr, nullptr, 4},
        {halfInputs, outputs, 4},
        {inputs, halfOutputs, 4},
    };
    for (const auto& c : cases)
    {
        // Outputs are reset to 7 before each case, so any sample that is not 7 afterwards was
        // written by process or processReplacing.
        for (auto& channel : out)
            for (float& sample : channel)
                sample = 7.0f;
        mEffect->processReplacing(mEffect, c.inputs, c.outputs, c.frames);
        mEffect->process(mEffect, c.inputs, c.outputs, c.frames);
        for (auto& channel : out)
            for (float sample : channel)
                ASSERT_EQ(sample, 7.0f);
    }
}

TEST_F(LoadedPlugin, EditorOpcodesReachTheEditor)
{
    ERect* rect = nullptr;
    // The editor reports a 200 by 100 rectangle through the pointer and answers 1.
    ASSERT_EQ(Dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 200);
    EXPECT_EQ(rect->bottom - rect->top, 100);
    int parent = 0;
    // The address of a local int serves as the parent handle; opening answers 1, while idle and
    // close answer 0.
    EXPECT_EQ(Dispatch(effEditOpen, 0, 0, &parent), 1);
    EXPECT_EQ(Dispatch(effEditIdle), 0);
    EXPECT_EQ(Dispatch(effEditClose), 0);
}

TEST_F(LoadedPlugin, CloseDeletesTheEffect)
{
    // effClose answers 1, and the spy reports the close before the effect is destroyed.
    EXPECT_EQ(Dispatch(effClose), 1);
    mEffect = nullptr; // deleted: LeakSanitizer would report it otherwise
    ASSERT_EQ(gReports.size(), 2u);
    EXPECT_EQ(gReports[0].call, kSpyClose);
    EXPECT_EQ(gReports[1].call, kSpyDestroyed);
}

} // namespace
