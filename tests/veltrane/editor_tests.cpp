// The window with its effect: what opening shows, how stored changes reach
// the panels (at once on the window's thread, at the next idle from other
// threads), how reports become parameter values, the help overlay, and
// pictures of the window for review.
#include "EditorTestSupport.h"
#include "EditorTexts.h"
#include "HeapInUse.h"
#include "Help.h"
#include "MyValueEdit.h"
#include "PanProgram.h"
#include "WaveShapeEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace
{

MyValueEdit* ValueField(CPParamEdit* inPanel, int inK)
{
    return static_cast<MyValueEdit*>(inPanel->GetField(inK));
}

TEST(Editor, TakesItsSizeFromTheBackgroundPicture)
{
    OpenWindow window;
    ERect* rect = nullptr;
    ASSERT_TRUE(window.GetEditor()->getRect(&rect));
    EXPECT_EQ(rect->right - rect->left, 800);
    EXPECT_EQ(rect->bottom - rect->top, 460);
    EXPECT_NE(window.Effect().getAeffect()->flags & effFlagsHasEditor, 0);
    // The overlay lies under every other view.
    EXPECT_EQ(window.Frame()->getView(0), window.GetEditor()->GetHelp());
}

TEST(Editor, OpeningShowsThePanelsOfTheActivePointsFilledFromTheEffect)
{
    struct Case
    {
        float numCPs;
        int shown;
    };
    for (const Case c : {Case{0.4f, 2}, Case{0.0f, 0}, Case{1.0f, 5}, Case{1.1f, 5}})
    {
        OpenWindow window;
        window.GetEditor()->close();
        window.Effect().setParameter(kParamNumCPs, c.numCPs);
        window.Effect().setParameter(PointParamIndex(0, CPParams::kPitch), 0.25f);
        window.Open();
        EXPECT_EQ(window.ShownPanels(), c.shown) << c.numCPs;
        for (int i = 0; i < kNumControlPoints; ++i)
            EXPECT_EQ(window.Shown(window.Panel(i)), i < c.shown);
        if (c.shown > 0)
        {
            EXPECT_FLOAT_EQ(window.Panel(0)->GetField(CPParams::kPitch)->getValue(), 30.0f);
        }
    }
}

TEST(Editor, ShowsStoredValuesInDisplayUnits)
{
    OpenWindow window;
    Editor* editor = window.GetEditor();
    editor->setParameter(PointParamIndex(3, CPParams::kPitchLfoFreq), 1.0f);
    EXPECT_FLOAT_EQ(window.Panel(3)->GetField(CPParams::kPitchLfoFreq)->getValue(), 20.0f);
    editor->setParameter(PointParamIndex(3, CPParams::kPitchLfoFreq), 0.0f);
    EXPECT_FLOAT_EQ(window.Panel(3)->GetField(CPParams::kPitchLfoFreq)->getValue(), 0.1f);
    editor->setParameter(PointParamIndex(3, CPParams::kPan), 0.25f);
    EXPECT_STREQ(ValueField(window.Panel(3), CPParams::kPan)->getText(), "-0.5");
    editor->setParameter(PointParamIndex(1, CPParams::kPitchLfoPhase), 0.5f);
    EXPECT_FLOAT_EQ(window.Panel(1)->GetField(CPParams::kPitchLfoPhase)->getValue(), 180.0f);
    editor->setParameter(PointParamIndex(1, CPParams::kPitchLfoAmp), 0.5f);
    EXPECT_FLOAT_EQ(window.Panel(1)->GetField(CPParams::kPitchLfoAmp)->getValue(), 24.0f);
    editor->setParameter(kParamInterpShape, 0.9f);
    EXPECT_FLOAT_EQ(editor->GetShapeEdit()->getValue(), 0.9f);
    // Outside the map: nothing, and nothing breaks.
    editor->setParameter(52, 1.0f);
    editor->setParameter(-1, 1.0f);
}

TEST(Editor, TheCountAttachesAndDetachesPanels)
{
    OpenWindow window;
    Editor* editor = window.GetEditor();
    editor->setParameter(kParamNumCPs, 0.4f);
    EXPECT_EQ(window.ShownPanels(), 2);
    const int views = window.Frame()->getNbViews();
    editor->setParameter(kParamNumCPs, 0.6f);
    EXPECT_TRUE(window.Shown(window.Panel(2)));
    EXPECT_EQ(window.Frame()->getNbViews(), views + 1 + CPParamEdit::kNumChildren);
    editor->setParameter(kParamNumCPs, 0.6f);
    EXPECT_EQ(window.Frame()->getNbViews(), views + 1 + CPParamEdit::kNumChildren);
    editor->setParameter(kParamNumCPs, 0.2f);
    EXPECT_EQ(window.ShownPanels(), 1);
    EXPECT_TRUE(window.Shown(window.Panel(0)));
}

TEST(Editor, ChangesFromOtherThreadsAreShownAtTheNextIdle)
{
    OpenWindow window;
    BaseDLLEdit& effect = window.Effect();
    std::thread([&] { effect.setParameter(kParamNumCPs, 0.9f); }).join();
    EXPECT_EQ(window.ShownPanels(), 2);
    window.Idle();
    EXPECT_EQ(window.ShownPanels(), 4);

    std::thread(
        [&]
        {
            effect.setParameter(PointParamIndex(3, CPParams::kPitch), 1.0f);
            effect.setParameter(kParamNumCPs, 0.1f);
        })
        .join();
    EXPECT_EQ(window.ShownPanels(), 4);
    window.Idle();
    EXPECT_EQ(window.ShownPanels(), 0);
    EXPECT_FLOAT_EQ(window.Panel(3)->GetField(CPParams::kPitch)->getValue(), 120.0f);

    // Closed, nothing is kept: opening reads every value afresh.
    window.GetEditor()->close();
    std::thread([&] { effect.setParameter(kParamNumCPs, 0.5f); }).join();
    window.Open();
    EXPECT_EQ(window.ShownPanels(), 2);
}

TEST(Editor, ReportsBecomeNormalizedParameterValues)
{
    OpenWindow window;
    struct Case
    {
        int index;
        float display;
        float normalized;
    };
    const Case cases[] = {
        {PointParamIndex(1, CPParams::kPanLfoPhase), 180.0f, 0.5f},
        {PointParamIndex(0, CPParams::kPitch), 60.0f, 0.5f},
        {PointParamIndex(2, CPParams::kPanLfoFreq), 1.0f, 0.21266437f},
        {PointParamIndex(2, CPParams::kPan), -1.0f, 0.0f},
        {PointParamIndex(4, CPParams::kPitchLfoAmp), 12.0f, 0.25f},
        {PointParamIndex(4, CPParams::kPanLfoAmp), 0.75f, 0.75f},
        {PointParamIndex(3, CPParams::kPitchLfoShape), 5.0f / 6.0f, 5.0f / 6.0f},
        {kParamInterpShape, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        CControl control(CRect(0, 0, 1, 1), nullptr, c.index);
        control.setMin(-1000.0f);
        control.setMax(1000.0f);
        control.setValue(c.display);
        window.GetEditor()->valueChanged(&control);
        EXPECT_FLOAT_EQ(window.Effect().getParameter(c.index), c.normalized) << c.index;
    }
    // The round trip shows the value in its field before the host hears.
    EXPECT_FLOAT_EQ(window.Panel(0)->GetField(CPParams::kPitch)->getValue(), 60.0f);
}

TEST(Editor, AValueFieldDraggedUpRaisesItsParameter)
{
    OpenWindow window;
    BaseDLLEdit& effect = window.Effect();
    const int index = PointParamIndex(0, CPParams::kPitch);
    effect.setParameter(index, 0.25f);
    const float start = 30.0f;
    const CRect cell = window.Panel(0)->GetField(CPParams::kPitch)->getViewSize();
    const CPoint from(cell.left + 5, cell.top + 5);
    window.Press(from);
    window.Move(from - CPoint(0, 20), kLButton);
    window.Release(from - CPoint(0, 20));
    // 20 pixels of 160 are an eighth of the range.
    EXPECT_NEAR(effect.getParameter(index) * 120.0f, start + 15.0f, 1e-3f);
}

TEST(Editor, TheShapeSelectorStepsOnEachClick)
{
    OpenWindow window;
    BaseDLLEdit& effect = window.Effect();
    const CRect selector = window.GetEditor()->GetShapeEdit()->getViewSize();
    EXPECT_EQ(selector, CRect(200, 419, 390, 442));
    effect.setParameter(kParamInterpShape, 0.0f);
    const CPoint middle((selector.left + selector.right) / 2, 430);
    const float expected[] = {0.5f, 5.0f / 6.0f, 1.0f / 6.0f};
    for (float value : expected)
    {
        window.Click(middle);
        EXPECT_FLOAT_EQ(effect.getParameter(kParamInterpShape), value);
    }
    // A panel's LFO-shape selector steps its own parameter.
    const CRect wave = window.Panel(0)->GetField(CPParams::kPitchLfoShape)->getViewSize();
    window.Click(CPoint(wave.left + 5, wave.top + 5));
    EXPECT_FLOAT_EQ(effect.getParameter(PointParamIndex(0, CPParams::kPitchLfoShape)),
                    WaveShape2UnitVal(kWaveShapeSaw));
}

TEST(Editor, TheHelpTabOpensAndClosesTheOverlay)
{
    OpenWindow window(5);
    ASSERT_EQ(window.ShownPanels(), 3);
    window.Move(CPoint(720, 10));
    window.Click(CPoint(720, 10));
    EXPECT_EQ(window.ShownPanels(), 0);
    EXPECT_FALSE(window.Shown(window.Graph()));
    window.Save("veltrane_help.png");
    // The page's own lines are drawn: ink on the black page under the title.
    EXPECT_FALSE(InkBox(window.Picture(), CRect(12, 60, 700, 400), kBlackCColor).isEmpty());

    // A stored change while the page covers the window waits in the group.
    window.GetEditor()->setParameter(kParamNumCPs, 0.9f);
    EXPECT_EQ(window.ShownPanels(), 0);
    window.Move(CPoint(750, 10));
    window.Click(CPoint(750, 10));
    EXPECT_EQ(window.ShownPanels(), 4);
    EXPECT_TRUE(window.Shown(window.Graph()));
}

// The help's sentence on the arrows names, in order, the colours the graph
// draws for the slowest, a middle and the fastest rate, and no other.
TEST(Editor, TheHelpNamesTheArrowColoursTheGraphDraws)
{
    auto nameOf = [](const CColor& inColour) -> std::string
    {
        const int red = inColour.red, green = inColour.green, blue = inColour.blue;
        if (blue > red + 100)
            return "blue";
        if (red > blue + 100 && green > 64)
            return "orange";
        if (std::abs(red - blue) < 16 && std::abs(red - green) < 16)
            return "grey";
        return "unnamed";
    };
    std::string sentence;
    for (int line = 22; line <= 24; ++line)
        sentence += std::string(gHelpLines[line]) + " ";
    size_t at = 0;
    for (float rate : {0.0f, 0.5f, 1.0f})
    {
        const std::string name = nameOf(GraphView::LfoFreqColour(rate));
        const size_t found = sentence.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " for " << rate << " in: " << sentence;
        at = found;
    }
    for (const char* drawnNowhere : {"purple", "red", "green"})
        EXPECT_EQ(sentence.find(drawnNowhere), std::string::npos) << drawnNowhere;
}

TEST(Editor, OpeningTwiceOrClosingTwiceLeavesOneWindow)
{
    OpenWindow window;
    window.GetEditor()->open(nullptr);
    EXPECT_EQ(window.ShownPanels(), 2);
    EXPECT_EQ(window.Frame()->getView(0), window.GetEditor()->GetHelp());
    window.GetEditor()->close();
    window.GetEditor()->close();
    EXPECT_EQ(window.Frame(), nullptr);
    window.Open();
}

TEST(Editor, TheGraphOutlivesItsWindowUntilTheNextOpeningMakesANewOne)
{
    OpenWindow window;
    BaseDLLEdit& effect = window.Effect();
    GraphView* first = window.Graph();
    window.GetEditor()->close();
    // Still refreshed through the effect while closed.
    effect.setParameter(kParamNumCPs, PanProgram::NumCPsToValue(4));
    EXPECT_EQ(window.GetEditor()->GetGraph(), first);
    EXPECT_EQ(first->ReadPositions().numPoints, 4);
    first->setDirty(false);
    window.GetEditor()->RedrawGraph();
    EXPECT_TRUE(first->isDirty());

    effect.setParameter(PointParamIndex(3, CPParams::kPan), 1.0f);
    window.Open();
    EXPECT_NE(window.Graph(), first);
    EXPECT_EQ(window.ShownPanels(), 4);
    EXPECT_STREQ(ValueField(window.Panel(3), CPParams::kPan)->getText(), "1");
    effect.setParameter(kParamNumCPs, PanProgram::NumCPsToValue(1));
    EXPECT_EQ(window.Graph()->ReadPositions().numPoints, 1);
}

// Hosts that really close the window (most do) open it hundreds of times
// in a session: nothing a closed window leaves behind may add up.
TEST(Editor, OpeningAndClosingTheWindowAgainAndAgainKeepsNoMemory)
{
    BaseDLLEdit effect(nullptr);
    Editor* editor = static_cast<Editor*>(effect.getEditor());
    auto openDrawClose = [&]
    {
        editor->open(nullptr);
        editor->getFrame()->updateNow();
        editor->close();
        // The closed window's graph is still refreshed.
        effect.setParameter(PointParamIndex(0, CPParams::kPan), 0.25f);
        effect.setParameter(PointParamIndex(0, CPParams::kPanLfoAmp), 0.5f);
    };
    // The first openings fill the toolkit's font and picture caches.
    for (int i = 0; i < 3; ++i)
        openDrawClose();
    const long long before = brxtest::HeapInUse();
    constexpr int kCycles = 100;
    for (int i = 0; i < kCycles; ++i)
        openDrawClose();
    const long long kept = brxtest::HeapInUse() - before;
    // A window's graph alone draws on two pictures of half a megabyte each;
    // even the graph without them, kept, would pass 300 bytes per opening.
    EXPECT_LT(kept, 32 * 1024) << kept / kCycles << " bytes kept per opening";
}

TEST(Editor, PicturesOfTheWindow)
{
    OpenWindow crazy(5);
    char name[32];
    crazy.Effect().getProgramName(name);
    EXPECT_STREQ(name, "Crazy");
    crazy.Save("veltrane_crazy.png");
    CDrawContext* picture = crazy.Picture();
    // The three panels and the curve are there; the fourth panel's place
    // shows the background.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PixelAt(picture, 600, 67 + 470 * i / 6 + 5), kBlackCColor);
    EXPECT_NE(PixelAt(picture, 600, 302 + 30), kBlackCColor);
    EXPECT_GT(CountPixels(picture, CRect(41, 89, 370, 387), kGreenCColor), 300);

    crazy.Move(CPoint(780, 10));
    crazy.Click(CPoint(780, 10));
    crazy.Save("veltrane_about.png");
    EXPECT_EQ(crazy.ShownPanels(), 0);
}

} // namespace
