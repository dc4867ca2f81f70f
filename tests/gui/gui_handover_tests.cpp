// The hand-over of parameter changes to the window's thread: what is shown
// at once, what is kept for the next idle, what is dropped, and that under a
// storm of changes from another thread the window ends on the last one.
#include "AEffGUIEditor.h"
#include "ParameterHandOver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

// The parameters a drain hands to the window's thread, in order.
using Indices = std::vector<int>;

Indices drained(ParameterHandOver& inHandOver)
{
    Indices indices;
    inHandOver.drain([&](int inIndex) { indices.push_back(inIndex); });
    return indices;
}

// Posts on a thread of its own, as a host's automation thread would.
bool postElsewhere(ParameterHandOver& inHandOver, int inIndex)
{
    bool shownNow = true;
    std::thread other([&] { shownNow = inHandOver.post(inIndex); });
    other.join();
    return shownNow;
}

TEST(ParameterHandOver, ShownAtOnceOnTheWindowsThreadKeptFromOthersDroppedWhileClosed)
{
    ParameterHandOver handOver(4);
    EXPECT_FALSE(handOver.post(1)) << "closed: nothing to show";
    EXPECT_FALSE(postElsewhere(handOver, 1));
    handOver.open();
    EXPECT_TRUE(drained(handOver).empty()) << "what came while closed is gone";

    EXPECT_TRUE(handOver.post(2)) << "the window's own thread shows it now";
    EXPECT_TRUE(drained(handOver).empty());

    EXPECT_FALSE(postElsewhere(handOver, 3));
    EXPECT_FALSE(postElsewhere(handOver, 0));
    EXPECT_FALSE(postElsewhere(handOver, 3));
    EXPECT_EQ(drained(handOver), (Indices{0, 3})) << "each parameter once, in order";
    EXPECT_TRUE(drained(handOver).empty()) << "each change once";

    for (int index : {-1, 4, 1 << 30})
    {
        EXPECT_FALSE(handOver.post(index)) << index;
        EXPECT_FALSE(postElsewhere(handOver, index)) << index;
    }
    EXPECT_TRUE(drained(handOver).empty());
}

TEST(ParameterHandOver, ClosingAndOpeningForgetWhatWasKept)
{
    ParameterHandOver handOver(2);
    handOver.open();
    postElsewhere(handOver, 0);
    handOver.close();
    EXPECT_TRUE(drained(handOver).empty()) << "closed";
    handOver.open();
    EXPECT_TRUE(drained(handOver).empty()) << "opening reads every value afresh";
}

TEST(ParameterHandOver, TheThreadThatOpensIsTheWindowsThread)
{
    ParameterHandOver handOver(1);
    std::thread ui(
        [&]
        {
            handOver.open();
            EXPECT_TRUE(handOver.isWindowThread());
            EXPECT_TRUE(handOver.post(0));
        });
    ui.join();
    EXPECT_FALSE(handOver.isWindowThread());
    EXPECT_FALSE(handOver.post(0)) << "kept for the window's thread";
}

// A change shown at once on the window's thread leaves a change kept from
// another thread pending: which of the two the effect stored last only the
// effect knows, so the editor shows the effect's value at the next idle.
TEST(ParameterHandOver, AChangeShownOnTheWindowsThreadLeavesAKeptOneForTheNextIdle)
{
    ParameterHandOver handOver(1);
    handOver.open();
    postElsewhere(handOver, 0);
    EXPECT_TRUE(handOver.post(0));
    EXPECT_EQ(drained(handOver), (Indices{0}));
}

// An editor whose window is a frame drawing into a picture, recording what
// its setParameter shows, on an effect holding one value.
class ValueEffect : public AudioEffect
{
public:
    ValueEffect() : AudioEffect(nullptr, 1, 1) {}
    void setParameter(VstInt32, float inValue) override { mValue = inValue; }
    float getParameter(VstInt32) override { return mValue; }

private:
    float mValue = 0.f;
};

class ShowingEditor : public AEffGUIEditor
{
public:
    explicit ShowingEditor(AudioEffect* inEffect) : AEffGUIEditor(inEffect) {}
    bool open(void* inParent) override
    {
        AEffGUIEditor::open(inParent);
        frame = new CFrame(CRect(0, 0, 10, 10), nullptr, this);
        return true;
    }
    void close() override
    {
        AEffGUIEditor::close();
        frame->forget();
        frame = nullptr;
    }
    void setParameter(VstInt32 inIndex, float inValue) override
    {
        if (applyOnThisThread(inIndex))
            mShown = inValue;
    }
    float mShown = -1.f;
};

// Automation and the window's thread change one parameter at once: whatever
// order their stores and posts interleave in, the window ends on the value
// the effect kept.
TEST(ParameterHandOver, TheWindowEndsOnTheEffectsValueWhenTwoThreadsChangeOneParameter)
{
    ValueEffect effect;
    auto* editor = new ShowingEditor(&effect); // the effect owns it
    int parent = 0;
    editor->open(&parent);
    // The window's thread stores and shows 0.9 between the automation's
    // store of 0.1 and its post: the effect ends on 0.9.
    effect.setParameter(0, 0.1f);
    effect.setParameter(0, 0.9f);
    editor->setParameter(0, 0.9f);
    std::thread([&] { editor->setParameter(0, 0.1f); }).join();
    editor->idle();
    EXPECT_EQ(editor->mShown, 0.9f);
    // The automation stores 0.1 after the window's thread stored 0.9 but
    // posted it first: the effect ends on 0.1.
    effect.setParameter(0, 0.9f);
    std::thread([&] { editor->setParameter(0, 0.9f); }).join();
    effect.setParameter(0, 0.1f);
    editor->setParameter(0, 0.9f);
    editor->idle();
    EXPECT_EQ(editor->mShown, 0.1f);
    editor->close();
}

// The window's setParameter posts again while drain applies a kept change;
// a newer change that another thread posted meanwhile must survive that.
TEST(ParameterHandOver, ANewerChangeArrivingWhileTheWindowAppliesOneIsKept)
{
    ParameterHandOver handOver(1);
    handOver.open();
    postElsewhere(handOver, 0);
    Indices applied;
    handOver.drain(
        [&](int inIndex)
        {
            postElsewhere(handOver, inIndex);    // newer, from the automation
            EXPECT_TRUE(handOver.post(inIndex)); // the window's own echo
            applied.push_back(inIndex);
        });
    EXPECT_EQ(applied, (Indices{0}));
    EXPECT_EQ(drained(handOver), (Indices{0}));
}

// One thread stores rising values in the effect's stead and posts them as
// fast as it can while the window's thread drains, reads each value back
// and re-posts it as the editor's setParameter does: every parameter shown
// never moves back and ends on its last value.
TEST(ParameterHandOver, AStormFromAnotherThreadEndsOnTheLastValues)
{
    constexpr int kParams = 8;
    constexpr int kRounds = 20000;
    ParameterHandOver handOver(kParams);
    handOver.open();
    std::vector<std::atomic<float>> values(kParams); // the effect's
    for (std::atomic<float>& value : values)
        value.store(0.f);
    std::atomic<bool> done{false};
    std::thread automation(
        [&]
        {
            for (int round = 1; round <= kRounds; ++round)
                for (int i = 0; i < kParams; ++i)
                {
                    values[i].store(static_cast<float>(round));
                    handOver.post(i);
                }
            done = true;
        });
    std::vector<float> shown(kParams, 0.f);
    bool forward = true;
    auto apply = [&](int inIndex)
    {
        const float value = values[inIndex].load();
        handOver.post(inIndex);
        forward = forward && value >= shown[inIndex];
        shown[inIndex] = value;
    };
    while (!done.load())
        handOver.drain(apply);
    automation.join();
    handOver.drain(apply);
    EXPECT_TRUE(forward);
    EXPECT_EQ(shown, std::vector<float>(kParams, static_cast<float>(kRounds)));
}

// Opening and closing on the window's thread while another thread posts:
// no race (ThreadSanitizer watches), and a closed hand-over gives nothing.
TEST(ParameterHandOver, OpeningAndClosingUnderAStorm)
{
    ParameterHandOver handOver(3);
    std::atomic<bool> stop{false};
    std::thread automation(
        [&]
        {
            for (int i = 0; !stop.load(); ++i)
                handOver.post(i % 3);
        });
    for (int round = 0; round < 2000; ++round)
    {
        handOver.open();
        handOver.drain([](int) {});
        handOver.close();
        handOver.drain([&](int) { ADD_FAILURE() << "drained while closed"; });
    }
    stop = true;
    automation.join();
}

} // namespace
