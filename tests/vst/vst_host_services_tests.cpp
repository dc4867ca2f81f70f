// The services the layer offers effects towards the host, and an effect
// without an editor, tested in-process on a small local effect.
#include "aeffeditor.h"
#include "audioeffectx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace
{

// One logged call: a host opcode, or kEffectSetParameter for the effect's own setParameter, with
// its index and float argument.
struct HostCall
{
    VstInt32 opcode;
    VstInt32 index;
    float opt;
};

std::vector<HostCall> gCalls;
// The answer to audioMasterVersion; gHostAnswer answers every other opcode, and SetUp restores
// both.
VstIntPtr gHostVersion = 2400;
VstIntPtr gHostAnswer = 1;
// A marker for the effect's own setParameter in the same log.
constexpr VstInt32 kEffectSetParameter = -1000;

VstIntPtr recordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt)
{
    gCalls.push_back({opcode, index, opt});
    return opcode == audioMasterVersion ? gHostVersion : gHostAnswer;
}

class LocalEffect : public AudioEffectX
{
public:
    // One program, four parameters; setParameter logs instead of storing, so its place among the
    // host calls can be checked.
    explicit LocalEffect(audioMasterCallback inHost) : AudioEffectX(inHost, 1, 4) {}
    void setParameter(VstInt32 index, float value) override
    {
        gCalls.push_back({kEffectSetParameter, index, value});
    }
};

class HostServices : public ::testing::Test
{
protected:
    // mEffect is built with the fixture, before SetUp runs, so clearing the log here drops
    // anything its construction sent the host.
    void SetUp() override
    {
        gCalls.clear();
        gHostVersion = 2400;
        gHostAnswer = 1;
    }
    LocalEffect mEffect{recordingHost};
};

TEST_F(HostServices, AutomationSetsTheParameterThenTellsTheHost)
{
    // The effect's own setParameter comes first, then audioMasterAutomate with the same index and
    // value.
    mEffect.setParameterAutomated(2, 0.25f);
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[0].opcode, kEffectSetParameter);
    EXPECT_EQ(gCalls[0].index, 2);
    EXPECT_EQ(gCalls[0].opt, 0.25f);
    EXPECT_EQ(gCalls[1].opcode, audioMasterAutomate);
    EXPECT_EQ(gCalls[1].index, 2);
    EXPECT_EQ(gCalls[1].opt, 0.25f);
}

TEST_F(HostServices, EditGesturesAndIoChangesReachTheHost)
{
    EXPECT_TRUE(mEffect.beginEdit(3));
    EXPECT_TRUE(mEffect.endEdit(3));
    EXPECT_TRUE(mEffect.ioChanged());
    // ioChanged returns whether the host answered non-zero: true for 1, false for 0.
    gHostAnswer = 0;
    EXPECT_FALSE(mEffect.ioChanged());
    ASSERT_EQ(gCalls.size(), 4u);
    EXPECT_EQ(gCalls[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(gCalls[0].index, 3);
    EXPECT_EQ(gCalls[1].opcode, audioMasterEndEdit);
    EXPECT_EQ(gCalls[1].index, 3);
    EXPECT_EQ(gCalls[2].opcode, audioMasterIOChanged);
}

TEST_F(HostServices, MasterVersionIsTheHostsOrOneWhenItSaysNothing)
{
    EXPECT_EQ(mEffect.getMasterVersion(), 2400);
    // A host that answers 0 to the version query is taken as version 1.
    gHostVersion = 0;
    EXPECT_EQ(mEffect.getMasterVersion(), 1);
    // Without a host the version is 1 and beginEdit fails, yet automation still reaches
    // setParameter.
    LocalEffect orphan(nullptr);
    EXPECT_EQ(orphan.getMasterVersion(), 1);
    EXPECT_FALSE(orphan.beginEdit(0));
    orphan.setParameterAutomated(1, 0.5f); // still stores the value
    EXPECT_EQ(gCalls.back().opcode, kEffectSetParameter);
}

TEST_F(HostServices, WithoutAnEditorTheEditorOpcodesAnswerZero)
{
    AEffect* record = mEffect.getAeffect();
    EXPECT_EQ(record->flags & effFlagsHasEditor, 0);
    ERect* rect = reinterpret_cast<ERect*>(&rect); // anything but null
    // The effect writes null into the caller's pointer and answers 0.
    EXPECT_EQ(mEffect.dispatcher(effEditGetRect, 0, 0, &rect, 0.0f), 0);
    EXPECT_EQ(rect, nullptr);
    int parent = 0;
    EXPECT_EQ(mEffect.dispatcher(effEditOpen, 0, 0, &parent, 0.0f), 0);
    EXPECT_EQ(mEffect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(mEffect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f), 0);
}

TEST_F(HostServices, AttachingAnEditorSetsTheFlag)
{
    AEffect* record = mEffect.getAeffect();
    auto* editor = new AEffEditor(&mEffect);
    mEffect.setEditor(editor);
    // setEditor sets the editor flag in the record the host reads, and clears it again for null.
    EXPECT_NE(record->flags & effFlagsHasEditor, 0);
    EXPECT_EQ(mEffect.getEditor(), editor);
    // A null parent is no window to open in.
    EXPECT_EQ(mEffect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f), 0);
    EXPECT_FALSE(editor->isOpen());
    mEffect.setEditor(nullptr);
    EXPECT_EQ(record->flags & effFlagsHasEditor, 0);
    delete editor;
}

TEST_F(HostServices, AnEditorThatGoesAwayDetachesItself)
{
    // Attached by its base, then out of memory in its own constructor.
    struct FailingEditor : AEffEditor
    {
        explicit FailingEditor(AudioEffect* inEffect) : AEffEditor(inEffect)
        {
            inEffect->setEditor(this);
            throw std::bad_alloc();
        }
    };
    // The throw unwinds the base AEffEditor, whose destruction leaves the effect with no editor
    // and the flag cleared.
    EXPECT_THROW({ new FailingEditor(&mEffect); }, std::bad_alloc);
    EXPECT_EQ(mEffect.getEditor(), nullptr);
    EXPECT_EQ(mEffect.getAeffect()->flags & effFlagsHasEditor, 0);

    auto* editor = new AEffEditor(&mEffect);
    mEffect.setEditor(editor);
    // Deleting an attached editor also clears the effect's pointer to it.
    delete editor;
    EXPECT_EQ(mEffect.getEditor(), nullptr);
}

// The text is 20 log10 of the gain with two decimals: 0.5 gives -6.02, 10 gives 20.00, 1e-30 gives
// -600.00; zero, negative gains, negative infinity and NaN give -oo.
TEST(Decibels, GainsAreWrittenInAtMostTheGivenLength)
{
    const struct
    {
        float gain;
        const char* text;
    } cases[] = {
        {1.0f, "0.00"},
        {0.5f, "-6.02"},
        {10.0f, "20.00"},
        {2.0f, "6.02"},
        {1e-30f, "-600.00"},
        {1e-38f, "-760.00"},
        {0.0f, "-oo"},
        {-0.0f, "-oo"},
        {-1.0f, "-oo"},
        {-std::numeric_limits<float>::infinity(), "-oo"},
        {std::numeric_limits<float>::quiet_NaN(), "-oo"},
    };
    for (const auto& c : cases)
    {
        char text[32];
        // Filled with # so bytes written can be told from bytes left alone.
        std::memset(text, '#', sizeof(text));
        AudioEffect::dB2string(c.gain, text, 8);
        EXPECT_STREQ(text, c.text) << c.gain;
        // Only the first nine bytes may change: at most eight characters and the terminator.
        for (size_t i = 9; i < sizeof(text); ++i)
            ASSERT_EQ(text[i], '#') << c.gain;
    }
}

TEST(Decibels, TheLengthLimitHolds)
{
    char text[16];
    std::memset(text, '#', sizeof(text));
    // Limit 4 keeps the first four characters, -600, with the terminator at index 4; index 5 is
    // untouched.
    AudioEffect::dB2string(1e-30f, text, 4); // "-600.00" does not fit
    EXPECT_STREQ(text, "-600");
    EXPECT_EQ(text[5], '#');
    std::memset(text, '#', sizeof(text));
    // A zero or negative limit and a null text write nothing and do not fail.
    AudioEffect::dB2string(0.5f, text, 0);
    AudioEffect::dB2string(0.5f, text, -3);
    AudioEffect::dB2string(0.5f, nullptr, 8);
    EXPECT_EQ(text[0], '#');
}

} // namespace
