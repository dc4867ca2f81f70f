// Torvinel's window on a frame that draws into a picture: its layout, the
// texts and values it shows, what its controls set, the help overlay, and
// pictures of the window for review.
#include "COptionMenu.h"
#include "DBLabel.h"
#include "EditorTexts.h"
#include "GraphView.h"
#include "Help.h"
#include "Knob.h"
#include "ParameterTable.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{

using namespace torvinelwindow;

TEST(EditorLayout, RectanglesForTheWindowsWidth)
{
    // Computes rectangles for a 540 by 300 background without opening a window. The top three
    // knobs are 108 wide and 120 apart (81, then 321 for knob 2), and the lower knobs are 68 wide
    // and 80 apart (81 to 241).
    const Editor::Layout l = Editor::MakeLayout(540, 300);
    EXPECT_EQ(l.a, 120);
    EXPECT_EQ(l.b, 80);
    EXPECT_EQ(l.c, 81);
    EXPECT_EQ(l.e, 198);
    EXPECT_EQ(l.g, 88);
    EXPECT_EQ(l.menu, CRect(321, 242, 429, 264));
    EXPECT_EQ(l.menuCaption, CRect(321, 220, 429, 242));
    EXPECT_EQ(l.knobs[0], CRect(81, 48, 189, 186));
    EXPECT_EQ(l.knobs[2], CRect(321, 48, 429, 186));
    EXPECT_EQ(l.knobs[3], CRect(81, 198, 149, 286));
    EXPECT_EQ(l.knobs[5], CRect(241, 198, 309, 286));
    EXPECT_EQ(l.drySlider, CRect(12, 58, 28, 286));
    EXPECT_EQ(l.wetSlider, CRect(53, 58, 69, 286));
    EXPECT_EQ(l.wetCaption, CRect(53, 48, 68, 57));
    EXPECT_EQ(l.scale, CRect(28, 48, 52, 285));
    EXPECT_EQ(l.helix, CRect(441, 47, 528, 286));
    EXPECT_EQ(l.help, CRect(0, 0, 540, 284));
    EXPECT_EQ(l.link, CRect(180, 244, 360, 262));
}

TEST(EditorLayout, TinyBackgroundsGiveNormalizedRectangles)
{
    // A zero-sized background must still give rectangles whose left is not past their right and
    // whose top is not below their bottom.
    const Editor::Layout l = Editor::MakeLayout(0, 0);
    for (const CRect& r : {l.menu, l.knobs[0], l.knobs[4], l.wetSlider, l.scale, l.helix})
    {
        EXPECT_LE(r.left, r.right);
        EXPECT_LE(r.top, r.bottom);
    }
    // Taken as they are.
    EXPECT_EQ(l.dryCaption, CRect(12, 48, 27, 57));
    // The link collapses to zero width at x = 0 but keeps its rows.
    EXPECT_EQ(l.link, CRect(0, 244, 0, 262));
}

TEST(Editor, WindowHasTheBackgroundsSizeAndItsViewsInOrder)
{
    OpenWindow w;
    ERect* rect = nullptr;
    ASSERT_TRUE(w.Window().getRect(&rect));
    EXPECT_EQ(rect->right - rect->left, 540);
    EXPECT_EQ(rect->bottom - rect->top, 300);
    CFrame* frame = w.Frame();
    // The order of the frame's views is checked index by index, so adding or moving a view changes
    // every index after it.
    ASSERT_EQ(frame->getNbViews(), 15);
    EXPECT_TRUE(frame->getView(0)->isTypeOf("Help"));
    EXPECT_TRUE(frame->getView(1)->isTypeOf("COptionMenu"));
    EXPECT_TRUE(frame->getView(2)->isTypeOf("Label"));
    // The knobs fill views 3 to 8, and knob i carries tag i + 1. The other tests rely on this when
    // they call GetKnob(tag - 1).
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(frame->getView(3 + i), w.Window().GetKnob(i));
    EXPECT_EQ(frame->getView(9), w.Window().GetDrySlider());
    EXPECT_EQ(frame->getView(10), w.Window().GetWetSlider());
    EXPECT_TRUE(frame->getView(11)->isTypeOf("Label"));
    EXPECT_TRUE(frame->getView(12)->isTypeOf("Label"));
    EXPECT_EQ(frame->getView(13), w.Window().GetDBLabel());
    EXPECT_EQ(frame->getView(14), w.Window().GetGraph());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<CControl*>(w.Window().GetKnob(i))->getTag(), i + 1);
    EXPECT_EQ(w.Window().GetDrySlider()->getTag(), kDryOutLvl);
    EXPECT_EQ(w.Window().GetWetSlider()->getTag(), kWetOutLvl);
    // The handles' tops travel from row 58 to where their bottoms meet the
    // slider background's.
    EXPECT_EQ(w.Window().GetWetSlider()->getHandle()->getHeight(), 10);
    // The handle's top travels 275 - 58 = 217 pixels, with value 0 at the bottom and value 1 at
    // the top.
    w.Window().GetWetSlider()->setValue(0.0f);
    EXPECT_EQ(w.Window().GetWetSlider()->getHandleTop(), 275);
    w.Window().GetWetSlider()->setValue(1.0f);
    EXPECT_EQ(w.Window().GetWetSlider()->getHandleTop(), 58);
}

TEST(Editor, DefaultsShowTheirTexts)
{
    OpenWindow w;
    Editor& window = w.Window();
    // The default render level shows the menu's second entry, titled "2".
    EXPECT_EQ(window.GetRenderMenu()->getCurrentIndex(false), 1);
    EXPECT_STREQ(window.GetRenderMenu()->getCurrent()->getTitle(), "2");
    const char* shown[] = {"4", "24 s/ tones", "0.297 Hz", "0", "0", "50 %"};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_STREQ(window.GetKnob(i)->GetDisplayText(), shown[i]) << i;
        EXPECT_FLOAT_EQ(window.GetKnob(i)->getValue(), DefaultParameterValue(i + 1)) << i;
    }
    EXPECT_EQ(window.GetDrySlider()->getValue(), 0.0f);
    // The wet slider's default is 5/6 of its travel.
    EXPECT_FLOAT_EQ(window.GetWetSlider()->getValue(), 5.0f / 6.0f);
    EXPECT_TRUE(window.IsOpen());
}

TEST(Editor, KnobTextsFollowTheWindowsOwnTable)
{
    OpenWindow w;
    const struct
    {
        int mIndex;
        float mValue;
        const char* mShown;
    } cases[] = {{kRange, 0.51f, "24 s/ tones"}, {kNumGrooves, 1.0f, "10"},
                 {kNumGrooves, 0.0f, "2"},       {kLoudestPitch, 1.0f, "90 %"},
                 {kPitchBias, 1.0f, "1"},        {kSpeed, 0.5f, "0 Hz"},
                 {kVolumeBias, 0.0f, "-1"},      {kSpeed, 0.0f, "-20 Hz"}};
    for (const auto& c : cases)
    {
        // Set from the window's own thread, the value shows in the knob at once, without idle.
        // Compare ChangesFromAnotherThreadShowAtTheNextIdle.
        w.Effect().setParameter(c.mIndex, c.mValue);
        Knob* knob = w.Window().GetKnob(c.mIndex - 1);
        EXPECT_STREQ(knob->GetDisplayText(), c.mShown) << c.mIndex << " " << c.mValue;
        EXPECT_FLOAT_EQ(knob->getValue(), c.mValue);
    }
    // The host shows Range with its decimals.
    char display[32] = {};
    w.Effect().setParameter(kRange, 0.51f);
    // Range 0.51 shows as "24 s/ tones" on the knob but as "24.48" to the host, so the two texts
    // are formatted differently.
    w.Effect().getParameterDisplay(kRange, display);
    EXPECT_STREQ(display, "24.48");
}

TEST(Editor, RenderLevelMenuShowsTheLevelAndKeepsItsEntryForOne)
{
    OpenWindow w;
    COptionMenu* menu = w.Window().GetRenderMenu();
    const struct
    {
        float mValue;
        int mEntry;
    } cases[] = {{0.75f, 3}, {0.7499f, 2}, {1.0f, 2}, {0.0f, 0}, {1.0f, 0}, {0.3f, 1}};
    for (const auto& c : cases)
    {
        w.Effect().setParameter(kRenderLevel, c.mValue);
        EXPECT_EQ(menu->getCurrentIndex(false), c.mEntry) << c.mValue;
    }
}

TEST(Editor, EachMenuEntrySetsItsLevelAndComesBack)
{
    OpenWindow w;
    COptionMenu* menu = w.Window().GetRenderMenu();
    const float levels[] = {0.1f, 0.35f, 0.6f, 0.85f};
    const char* titles[] = {"1 (fastest)", "2", "3", "4 (best)"};
    for (int i = 0; i < 4; ++i)
    {
        // Open the list with a click on the menu, then click the entry.
        w.Click(CPoint(375, 253));
        ASSERT_TRUE(menu->isPopupOpen());
        CView* list = w.Frame()->getModalView();
        ASSERT_NE(list, nullptr);
        const CRect area = list->getViewSize();
        const double entryHeight = area.getHeight() / 4;
        // The open list is split into four equal rows, and the click lands in the middle of row i.
        w.Click(CPoint(area.left + 20, area.top + entryHeight * (i + 0.5)));
        EXPECT_FALSE(menu->isPopupOpen());
        EXPECT_FLOAT_EQ(w.Effect().getParameter(kRenderLevel), levels[i]) << i;
        EXPECT_FLOAT_EQ(gHostLog.mLastValue[kRenderLevel], levels[i]) << i;
        EXPECT_EQ(menu->getCurrentIndex(false), i);
        EXPECT_STREQ(menu->getCurrent()->getTitle(), titles[i]);
    }
    // Each choice from the menu is wrapped in exactly one begin and end edit for the host.
    EXPECT_EQ(gHostLog.mBeginEdits, 4);
    EXPECT_EQ(gHostLog.mEndEdits, 4);
}

TEST(Editor, DraggingAKnobUpEightyPixelsRaisesItsParameterByAHalf)
{
    OpenWindow w;
    for (int tag = 1; tag <= 6; ++tag)
    {
        w.Effect().setParameter(tag, 0.25f);
        Knob* knob = w.Window().GetKnob(tag - 1);
        const CPoint centre = knob->Centre();
        // 80 pixels up moves a value from 0.25 to 0.75, so 160 pixels span the whole range. The
        // value must reach the effect, the host and the knob.
        w.Drag(centre, CPoint(centre.x, centre.y - 80));
        EXPECT_FLOAT_EQ(w.Effect().getParameter(tag), 0.75f) << tag;
        EXPECT_FLOAT_EQ(gHostLog.mLastValue[tag], 0.75f) << tag;
        EXPECT_FLOAT_EQ(knob->getValue(), 0.75f);
    }
    EXPECT_EQ(gHostLog.mBeginEdits, 6);
    EXPECT_EQ(gHostLog.mEndEdits, 6);
    // The knob's text came back with the value.
    EXPECT_STREQ(w.Window().GetKnob(kRange - 1)->GetDisplayText(), "36 s/ tones");
}

TEST(Editor, DraggingASliderSetsItsLevel)
{
    OpenWindow w;
    // The wet handle sits at 5/6 of its travel; drag it to the top, then
    // the dry one from the bottom to the middle of the travel.
    CVerticalSlider* wet = w.Window().GetWetSlider();
    const CCoord wetTop = wet->getHandleTop();
    // Grips the handle 5 pixels below its top, inside its 10-pixel height, and drags past the top
    // of the travel, which pins the value at 1.
    w.Drag(CPoint(61, wetTop + 5), CPoint(61, 20));
    EXPECT_EQ(w.Effect().getParameter(kWetOutLvl), 1.0f);
    EXPECT_EQ(gHostLog.mLastValue[kWetOutLvl], 1.0f);
    CVerticalSlider* dry = w.Window().GetDrySlider();
    ASSERT_EQ(dry->getHandleTop(), 275);
    // From inside the dry handle at its bottom position, moves up half the 217-pixel travel, which
    // is 108.5 pixels, so the value comes near 0.5.
    w.Drag(CPoint(20, 280), CPoint(20, 280 - (275 - 58) / 2.0));
    EXPECT_NEAR(w.Effect().getParameter(kDryOutLvl), 0.5f, 0.01f);
    EXPECT_EQ(gHostLog.mLastValue[kDryOutLvl], w.Effect().getParameter(kDryOutLvl));
    EXPECT_EQ(dry->getValue(), w.Effect().getParameter(kDryOutLvl));
}

TEST(Editor, ClosingTheWindowDuringADragEndsItsEdit)
{
    struct Case
    {
        const char* name;
        CPoint (*grip)(Editor&);
    };
    const Case cases[] = {
        {"knob",
         [](Editor& inWindow)
         {
             return inWindow.GetKnob(kSpeed - 1)->Centre();
         }},
        {"slider",
         [](Editor&)
         {
             return CPoint(20, 280);
         }}, // the dry handle
    };
    for (const Case& c : cases)
    {
        // A fresh window per case, whose constructor clears the host log, so each case counts from
        // zero.
        OpenWindow w;
        const CPoint grip = c.grip(w.Window());
        w.Frame()->onMouseMoved(grip, 0);
        w.Frame()->onMouseDown(grip, kLButton);
        w.Frame()->onMouseMoved(grip - CPoint(0, 20), kLButton);
        // By the first move of the drag the host has been told an edit began. Closing the window
        // mid-drag must send the matching end.
        ASSERT_EQ(gHostLog.mBeginEdits, 1) << c.name;
        w.Window().close();
        EXPECT_EQ(gHostLog.mEndEdits, 1) << c.name;
    }
}

TEST(Editor, ChangesFromAnotherThreadShowAtTheNextIdle)
{
    OpenWindow w;
    Knob* knob = w.Window().GetKnob(kLoudestPitch - 1);
    const CRect area = knob->getViewSize();
    const std::string before = PixelsOf(w.Picture(), area);
    // The thread is joined before any check, so the value is surely stored. Only the next idle
    // carries it to the knob and the picture.
    std::thread automation([&] { w.Effect().setParameter(kLoudestPitch, 1.0f); });
    automation.join();
    // The effect holds the value; the knob does not show it yet.
    EXPECT_EQ(w.Effect().getParameter(kLoudestPitch), 1.0f);
    EXPECT_STREQ(knob->GetDisplayText(), "50 %");
    EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
    w.Window().idle();
    EXPECT_STREQ(knob->GetDisplayText(), "90 %");
    EXPECT_EQ(knob->getValue(), 1.0f);
    EXPECT_NE(PixelsOf(w.Picture(), area), before);
}

TEST(Editor, HelixTurnsAtTheToolkitsIdleWhileAudioRuns)
{
    OpenWindow w;
    BaseDLLEdit& effect = w.Effect();
    effect.setSampleRate(44100.0f);
    effect.resume();
    std::vector<float> inL(512, 0.1f), inR(512, 0.1f), outL(512), outR(512);
    float* ins[2] = {inL.data(), inR.data()};
    float* outs[2] = {outL.data(), outR.data()};
    const CRect helix = w.Window().GetGraph()->getViewSize();
    auto now = std::chrono::steady_clock::now();
    // Idle time is due every 33 ms of the editor's idle calls.
    auto idleLater = [&]
    {
        now += std::chrono::milliseconds(40);
        w.Frame()->idleAt(now);
        return PixelsOf(w.Picture(), helix);
    };
    for (float speed : {0.9f, 0.5f})
    {
        effect.setParameter(kSpeed, speed);
        effect.processReplacing(ins, outs, 512);
        const std::string before = idleLater();
        effect.processReplacing(ins, outs, 512);
        const std::string after = idleLater();
        // Speed 0.5 is the "0 Hz" setting in KnobTextsFollowTheWindowsOwnTable, so the helix stays
        // still there and turns at 0.9.
        if (speed == 0.5f)
            EXPECT_EQ(after, before) << "still at speed 0.5";
        else
            EXPECT_NE(after, before) << "turning at speed " << speed;
    }
}

TEST(Editor, IgnoresUnknownIndicesAndClosedWindows)
{
    OpenWindow w;
    const std::string before = PixelsOf(w.Picture(), CRect(0, 0, 540, 300));
    // Indices outside the parameters must leave every knob as it was.
    for (int index : {9, -1, 1000})
        w.Window().setParameter(index, 0.9f);
    w.Window().idle();
    EXPECT_STREQ(w.Window().GetKnob(0)->GetDisplayText(), "4");
    w.Window().close();
    EXPECT_EQ(w.Window().getFrame(), nullptr);
    EXPECT_EQ(w.Window().GetKnob(0), nullptr);
    EXPECT_FALSE(w.Window().IsOpen());
    // While the window is closed, a change to the effect is not shown anywhere, but it is read
    // when the window opens again.
    w.Effect().setParameter(kNumGrooves, 1.0f); // nothing to show it in
    // Set only on the closed window and not on the effect, so on reopening Range still shows the
    // effect's default "24 s/ tones".
    w.Window().setParameter(kRange, 1.0f);
    w.Window().idle();
    // Opening again reads every value afresh.
    w.Window().open(nullptr);
    w.Frame()->updateNow();
    EXPECT_STREQ(w.Window().GetKnob(0)->GetDisplayText(), "10");
    EXPECT_STREQ(w.Window().GetKnob(kRange - 1)->GetDisplayText(), "24 s/ tones");
}

TEST(Editor, HelpTabOpensAndClosesTheOverlay)
{
    OpenWindow w;
    CFrame* frame = w.Frame();
    Knob* knob = w.Window().GetKnob(0);
    // "HELP" is the left half of the tab at the top right.
    w.Click(CPoint(470, 10));
    EXPECT_FALSE(frame->isChild(knob));
    EXPECT_EQ(frame->getNbViews(), 1);
    // The page covers the controls: a drag where a knob was changes nothing.
    const float grooves = w.Effect().getParameter(kNumGrooves);
    // The drag starts inside knob 0's rectangle (81..189, 48..186), where the page now lies.
    w.Drag(CPoint(135, 132), CPoint(135, 52));
    EXPECT_EQ(w.Effect().getParameter(kNumGrooves), grooves);
    // "close" is the middle third of the tab of the help page.
    w.Click(CPoint(490, 10));
    EXPECT_TRUE(frame->isChild(knob));
    EXPECT_EQ(frame->getNbViews(), 15);
    // The about page, and a window closed while a page is open.
    w.Click(CPoint(520, 10));
    EXPECT_FALSE(frame->isChild(knob));
    w.Window().close();
    EXPECT_EQ(w.Window().getFrame(), nullptr);
}

TEST(EditorTexts, HelpAndAboutPagesHoldTheirLines)
{
    // The help lines end with an "EOF" entry at index kNumHelpLines.
    EXPECT_STREQ(gHelpLines[kNumHelpLines], "EOF");
    EXPECT_STREQ(gHelpLines[0], "");
    EXPECT_STREQ(gHelpLines[10], "The parameters:");
    EXPECT_STREQ(gHelpLines[12], "GROOVES: number of parallel pitch-shifts used.");
    EXPECT_STREQ(gHelpLines[25], "LOUDEST PITCH: raises or lowers the centre point for the fades.");
    EXPECT_STREQ(gHelpLines[31], "DRY/WET SLIDERS: mix torvineled sound with input signal.");
    // Each control's paragraph opens with its label; blank lines between.
    const struct
    {
        int mLine;
        const char* mLabel;
    } paragraphs[] = {{14, "RANGE:"},
                      {16, "SPEED:"},
                      {19, "PITCH BIAS:"},
                      {22, "VOL BIAS:"},
                      {27, "RENDER LEVEL:"}};
    for (const auto& p : paragraphs)
        EXPECT_EQ(std::string(gHelpLines[p.mLine]).rfind(p.mLabel, 0), 0u) << p.mLine;
    for (int blank : {2, 9, 11, 13, 15, 18, 21, 24, 26, 30})
        EXPECT_STREQ(gHelpLines[blank], "") << blank;
    EXPECT_STREQ(kHelpTitle, "Torvinel v1.5 HELP");
    EXPECT_STREQ(gAboutLines[10], "or click on:");
    EXPECT_STREQ(gAboutLines[3], "");
    EXPECT_STREQ(gAboutLines[7], "");
    EXPECT_STREQ(gAboutLines[9], "");
}

TEST(Editor, PicturesOfTheWindow)
{
    OpenWindow w;
    // One idle first, so the saved picture shows what idle draws.
    w.Frame()->idle();
    CDrawContext* picture = w.Picture();
    // The pictures go to TORVINEL_PICTURE_DIR for a person to look at. The assertions below check
    // only some pixels.
    SavePicture(picture, "torvinel-window.png");
    // Each knob's caption and value text are in its colour.
    for (int i = 0; i < 6; ++i)
    {
        Knob* knob = w.Window().GetKnob(i);
        const CRect area = knob->getViewSize();
        EXPECT_GT(CountPixels(picture, area, knob->GetFaceColour()), 500) << i;
        const CRect caption(area.left, area.top, area.right, area.top + knob->GetTextHeight());
        // The colour at the knob's top-left corner is taken as the caption's background, and any
        // other colour in the caption band counts as ink.
        EXPECT_FALSE(InkBox(picture, caption, PixelAt(picture, area.left, area.top)).isEmpty());
    }
    // The help tab, black, at the top right.
    EXPECT_EQ(PixelAt(picture, 445, 2), kBlackCColor);
    w.Click(CPoint(470, 10));
    SavePicture(w.Picture(), "torvinel-help.png");
    // Closes the help page, then opens the about page, saving a picture of each page.
    w.Click(CPoint(490, 10));
    w.Click(CPoint(520, 10));
    SavePicture(w.Picture(), "torvinel-about.png");
}

} // namespace
