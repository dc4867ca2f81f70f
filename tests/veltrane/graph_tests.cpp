// The pitch/pan graph in its window: the cached positions, what it draws,
// and its mouse editing (adding, dragging, deleting, LFO amplitudes and
// rates, the panel highlight).
#include "ControlPoint.h"
#include "EditorTestSupport.h"
#include "MyValueEdit.h"
#include "PanProgram.h"
#include "PointParamLaws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{

// With the window's 800-pixel background the plot is 329 x 298 at (41, 89).
constexpr double kPlotW = 329;
// Cached positions are in plot coordinates from the plot's top-left corner: pan 0..1 maps to x
// 0..kPlotW and pitch 0..120 semitones to y kPlotH..0, so higher notes sit higher; pitch 60 gives
// y = 298 - trunc(60 * 298 / 120) = 149.
constexpr double kPlotH = 298;

// Precondition: field inK of the panel must be a MyValueEdit, because the cast is static and
// unchecked.
bool Highlighted(CPParamEdit* inPanel, int inK)
{
    return static_cast<MyValueEdit*>(inPanel->GetField(inK))->IsHighlighted();
}

// The highlighted fields of a panel, as a bit per point parameter.
int HighlightBits(CPParamEdit* inPanel)
{
    // Bit k stands for point parameter k, so pan and pitch give 0b11 = 3; the loop stops at 8,
    // which leaves the two shape fields out of every mask.
    int bits = 0;
    for (int k = 0; k < 8; ++k)
        bits |= Highlighted(inPanel, k) ? 1 << k : 0;
    return bits;
}

TEST(Graph, HasThePlotOfTheWindowLayout)
{
    OpenWindow window;
    // The view is the plot plus a 21-pixel margin on every side, for example 41 - 20 = 21 on the
    // left and 408 - 387 = 21 at the bottom; the axes are drawn in that margin.
    EXPECT_EQ(window.Graph()->getViewSize(), CRect(20, 68, 391, 408));
    EXPECT_EQ(window.Graph()->GetPlot(), CRect(41, 89, 370, 387));
    EXPECT_TRUE(window.Graph()->isTypeOf("GraphView"));
    EXPECT_TRUE(window.Graph()->isTypeOf("CControl"));
}

TEST(Graph, RefreshesMarkDirtyOnlyOnChange)
{
    OpenWindow window;
    BaseDLLEdit& effect = window.Effect();
    GraphView* graph = window.Graph();
    window.Picture();
    // A picture leaves the graph clean, and UpdateGraph with nothing changed must keep it that
    // way.
    EXPECT_FALSE(graph->isDirty());
    window.GetEditor()->UpdateGraph();
    EXPECT_FALSE(graph->isDirty());

    // Pan 1.0 puts point 0 on the plot's right edge, and the cached home x follows at once, before
    // any draw.
    effect.setParameter(PointParamIndex(0, CPParams::kPan), 1.0f);
    EXPECT_TRUE(graph->isDirty());
    const GraphView::Positions positions = graph->ReadPositions();
    EXPECT_EQ(positions.home[0].x, kPlotW);
    window.Picture();
    // A change that moves no marker still changes the curve drawn between the points, so it must
    // mark the graph dirty too.
    effect.setParameter(kParamInterpShape, 0.99f);
    EXPECT_TRUE(graph->isDirty());
}

TEST(Graph, ARedrawAskedForWhileItDrawsIsNotLost)
{
    OpenWindow window;
    GraphView* graph = window.Graph();
    // An offscreen context the size of the whole window, released with forget at the end.
    COffscreenContext* context = COffscreenContext::create(nullptr, 800, 460);
    // What the frame does, with another thread's request in the middle.
    graph->draw(context);
    // The request arrives after draw but before the frame clears the dirty flag, so clearing it
    // would drop the request unless onIdle raises the flag again.
    window.GetEditor()->RedrawGraph();
    graph->setDirty(false);
    EXPECT_FALSE(graph->isDirty());
    graph->onIdle();
    EXPECT_TRUE(graph->isDirty());
    // A second round with no request in between must leave the graph clean, so onIdle raises dirty
    // only for a pending request.
    graph->draw(context);
    graph->setDirty(false);
    graph->onIdle();
    EXPECT_FALSE(graph->isDirty());
    context->forget();
}

TEST(Graph, PlacesHomeAndCurrentPositionsInWholePixels)
{
    OpenWindow window;
    BaseDLLEdit& effect = window.Effect();
    effect.setParameter(kParamNumCPs, PanProgram::NumCPsToValue(1));
    effect.setParameter(PointParamIndex(0, CPParams::kPan), 0.25f);
    effect.setParameter(PointParamIndex(0, CPParams::kPitch), 0.5f);
    // With one point, home x = trunc(0.25 * 329) = trunc(82.25) = 82, and pitch 0.5 is 60
    // semitones, giving y = 298 - 149 = 149.
    const GraphView::Positions positions = window.Graph()->ReadPositions();
    EXPECT_EQ(positions.numPoints, 1);
    EXPECT_EQ(positions.home[0].x, std::trunc(0.25 * kPlotW));
    EXPECT_EQ(positions.home[0].y, kPlotH - std::trunc(60 * kPlotH / 120));
    // No LFO depth: the point sits at home.
    EXPECT_EQ(positions.current[0].x, std::trunc(0.25f * kPlotW));
    EXPECT_EQ(positions.current[0].y, positions.home[0].y);
}

TEST(Graph, ValuesAHostCanStoreStayOnThePlot)
{
    OpenWindow window;
    BaseDLLEdit& effect = window.Effect();
    // 7.0 is far above the normalized range, yet the count is held at 5 points; the NaN pan, the
    // huge pitch and the negative amplitude must likewise end up inside the plot, and drawing them
    // must complete.
    effect.setParameter(kParamNumCPs, 7.0f);
    effect.setParameter(PointParamIndex(0, CPParams::kPan), std::nanf(""));
    effect.setParameter(PointParamIndex(0, CPParams::kPitch), 1e30f);
    effect.setParameter(PointParamIndex(1, CPParams::kPanLfoAmp), -5.0f);
    const GraphView::Positions positions = window.Graph()->ReadPositions();
    EXPECT_EQ(positions.numPoints, 5);
    for (int i = 0; i < positions.numPoints; ++i)
    {
        EXPECT_TRUE(positions.home[i].x >= 0 && positions.home[i].x <= kPlotW);
        EXPECT_TRUE(positions.home[i].y >= 0 && positions.home[i].y <= kPlotH);
        EXPECT_TRUE(positions.current[i].x >= 0 && positions.current[i].x <= kPlotW);
        EXPECT_TRUE(positions.current[i].y >= 0 && positions.current[i].y <= kPlotH);
    }
    window.Picture();
}

TEST(Graph, WithoutPointsTheCurveIsTheCentreLine)
{
    OpenWindow window;
    window.Effect().setParameter(kParamNumCPs, 0.0f);
    CDrawContext* picture = window.Picture();
    // Pan 0 at every pitch: one green column over the plot's height.
    const int column = 20 + 21 + static_cast<int>(kPlotW / 2);
    int greenColumns = 0;
    for (int x = 41; x < 370; ++x)
        if (CountPixels(picture, CRect(x, 89, x + 1, 387), kGreenCColor) > 250)
        {
            ++greenColumns;
            EXPECT_NEAR(x, column, 1);
        }
    EXPECT_EQ(greenColumns, 1);
    // Axes and labels in grey; no marker.
    EXPECT_GT(CountPixels(picture, CRect(40, 68, 41, 408), MakeCColor(127, 127, 127, 255)), 250);
    EXPECT_EQ(CountPixels(picture, CRect(41, 89, 370, 387), kWhiteCColor), 0);
}

TEST(Graph, OnePointGivesAVerticalCurveAtItsColumn)
{
    OpenWindow window;
    BaseDLLEdit& effect = window.Effect();
    effect.setParameter(kParamNumCPs, PanProgram::NumCPsToValue(1));
    effect.setParameter(PointParamIndex(0, CPParams::kPan), 0.8f);
    CDrawContext* picture = window.Picture();
    // The marker's window x is the plot's left edge plus the cached current x, here 41 + trunc(0.8
    // * 329) = 41 + 263 = 304; the curve fills nearly the whole column there, and nothing green
    // appears more than six pixels to its left.
    const int x = 41 + static_cast<int>(window.Graph()->ReadPositions().current[0].x);
    EXPECT_GT(CountPixels(picture, CRect(x, 89, x + 1, 387), kGreenCColor), 280);
    EXPECT_EQ(CountPixels(picture, CRect(41, 89, x - 6, 387), kGreenCColor), 0);
}

TEST(Graph, ArrowColoursFollowTheRate)
{
    struct Case
    {
        float value;
        CColor colour;
    };
    // Rate 0 is blue and rate 1 orange; red rises and blue falls with the rate while green stays
    // 128, and at rate 0.5 both red and blue read 127.
    const Case cases[] = {{0.0f, MakeCColor(0, 128, 255, 255)},
                          {1.0f, MakeCColor(255, 128, 0, 255)},
                          {0.5f, MakeCColor(127, 128, 127, 255)}};
    for (const Case& c : cases)
        EXPECT_EQ(GraphView::LfoFreqColour(c.value), c.colour) << c.value;
}

TEST(Graph, ArrowsShowTheLfoAmplitudesAndStopAtThePlotEdge)
{
    OpenWindow window;
    BaseDLLEdit& effect = window.Effect();
    effect.setParameter(kParamNumCPs, PanProgram::NumCPsToValue(1));
    effect.setParameter(PointParamIndex(0, CPParams::kPan), 0.5f);
    effect.setParameter(PointParamIndex(0, CPParams::kPitch), 0.9f);
    effect.setParameter(PointParamIndex(0, CPParams::kPanLfoFreq), 0.0f);
    effect.setParameter(PointParamIndex(0, CPParams::kPitchLfoFreq), 1.0f);
    const CColor slow = GraphView::LfoFreqColour(0.0f);
    const CColor fast = GraphView::LfoFreqColour(1.0f);
    CDrawContext* picture = window.Picture();
    // Both amplitudes are still at their default of zero, so no arrow is drawn and the slow colour
    // appears nowhere in the window.
    EXPECT_EQ(CountPixels(picture, CRect(0, 0, 800, 460), slow), 0);

    effect.setParameter(PointParamIndex(0, CPParams::kPanLfoAmp), 0.5f);
    effect.setParameter(PointParamIndex(0, CPParams::kPitchLfoAmp), 1.0f);
    picture = window.Picture();
    const CPoint home = window.Marker(0);
    // Pan: a quarter of the plot to each side, the shaft on the marker's row.
    const int dx = static_cast<int>(kPlotW * 0.5f * 0.5f);
    EXPECT_EQ(PixelAt(picture, static_cast<int>(home.x) + dx, static_cast<int>(home.y)), slow);
    EXPECT_EQ(PixelAt(picture, static_cast<int>(home.x) - dx, static_cast<int>(home.y)), slow);
    // Pitch: 48 semitones up from 108 would leave the plot; that arrow ends
    // at its top edge, the other 119 rows down. The heads show beside the
    // curve, which covers the shafts.
    const int x = static_cast<int>(home.x);
    // Pitch 0.9 is 108 semitones, so y = 89 + 298 - trunc(108 * 298 / 120) = 89 + 298 - 268 = 119;
    // full pitch depth is 48 semitones, which is 119.2 rows, so the lower arrow ends at row 238
    // and the upper one is cut at row 89.
    ASSERT_EQ(home.y, 119);
    EXPECT_EQ(PixelAt(picture, x - 3, 89 + 3), fast);
    EXPECT_EQ(PixelAt(picture, x + 3, 119 + 119 - 3), fast);
    // The margin above the plot, rows 68 to 88, must hold no part of the cut arrow.
    EXPECT_EQ(CountPixels(picture, CRect(x - 8, 68, x + 9, 89), fast), 0);
}

// Point 1 alone in a program, both its LFO swings wide enough for arrows.
void ShowOnePointWithArrows(BaseDLLEdit& ioEffect, int inProgram, float inPanRate)
{
    // The program is chosen first, so the parameter changes after it apply to that program; its
    // pitch LFO rate is left as the program has it.
    ioEffect.setProgram(inProgram);
    ioEffect.setParameter(kParamNumCPs, PanProgram::NumCPsToValue(1));
    ioEffect.setParameter(PointParamIndex(0, CPParams::kPanLfoAmp), 0.3f);
    ioEffect.setParameter(PointParamIndex(0, CPParams::kPitchLfoAmp), 0.3f);
    ioEffect.setParameter(PointParamIndex(0, CPParams::kPanLfoFreq), inPanRate);
}

// The graph's pixels as the window shows them now.
std::vector<CColor> GraphPixels(OpenWindow& inWindow)
{
    CDrawContext* picture = inWindow.Picture();
    // Reads every pixel of the graph's view in row-major order, redrawing the window first, so two
    // reads of the same state can be compared pixel by pixel.
    const CRect area = inWindow.Graph()->getViewSize();
    std::vector<CColor> pixels;
    for (int y = static_cast<int>(area.top); y < area.bottom; ++y)
        for (int x = static_cast<int>(area.left); x < area.right; ++x)
            pixels.push_back(PixelAt(picture, x, y));
    return pixels;
}

int CountDifferences(const std::vector<CColor>& inA, const std::vector<CColor>& inB)
{
    // Returning -1 when the sizes differ keeps two areas of different size from counting as
    // identical.
    if (inA.size() != inB.size())
        return -1;
    int count = 0;
    for (size_t i = 0; i < inA.size(); ++i)
        count += inA[i] == inB[i] ? 0 : 1;
    return count;
}

// With no audio running, nothing but the change itself can redraw the open
// graph: after it the graph must look as a freshly opened window draws it,
// the pan arrow in the colour of the pan LFO's rate.
TEST(Graph, AfterEachChangeTheOpenGraphLooksAsAFreshlyOpenedOne)
{
    // Program 15 gets pan rate 1.0 and program 14 gets the value for 1 Hz, each with the same
    // one-point setup, so switching from 14 to 15 changes only the pan rate.
    const int panRate = PointParamIndex(0, CPParams::kPanLfoFreq);
    auto set = [](int inIndex, float inValue)
    {
        return [=](OpenWindow& ioWindow)
        {
            ioWindow.Effect().setParameter(inIndex, inValue);
        };
    };
    struct Case
    {
        const char* name;
        std::function<void(OpenWindow&)> change;
    };
    const Case cases[] = {
        {"pan LFO rate from the host", set(panRate, 1.0f)},
        {"pitch LFO rate from the host", set(PointParamIndex(0, CPParams::kPitchLfoFreq), 1.0f)},
        {"pan LFO rate from its panel field",
         [](OpenWindow& ioWindow)
         {
             // The field's top-left corner plus five pixels, so the press lands inside the field.
             CControl* field = ioWindow.Panel(0)->GetField(CPParams::kPanLfoFreq);
             const CPoint from(field->getViewSize().left + 5, field->getViewSize().top + 5);
             // Far more than the 160 pixels of the whole range: the top.
             ioWindow.Drag(from, from - CPoint(0, 200));
             EXPECT_FLOAT_EQ(field->getValue(), 20.0f);
         }},
        {"a program that differs only in the pan LFO rate",
         [](OpenWindow& ioWindow)
         {
             // Switches to program 15, which was given the same point setup but with pan rate 1.0,
             // the top of the rate range.
             ioWindow.Effect().setProgram(15);
         }},
        {"pan LFO amplitude", set(PointParamIndex(0, CPParams::kPanLfoAmp), 0.5f)},
        {"pitch LFO amplitude", set(PointParamIndex(0, CPParams::kPitchLfoAmp), 0.1f)},
        {"pan LFO phase", set(PointParamIndex(0, CPParams::kPanLfoPhase), 0.125f)},
        {"pitch LFO phase", set(PointParamIndex(0, CPParams::kPitchLfoPhase), 0.25f)},
        {"pan LFO shape", set(PointParamIndex(0, CPParams::kPanLfoShape), 0.0f)},
        {"pitch LFO shape", set(PointParamIndex(0, CPParams::kPitchLfoShape), 0.5f)},
        {"home pan", set(PointParamIndex(0, CPParams::kPan), 0.3f)},
        {"home pitch", set(PointParamIndex(0, CPParams::kPitch), 0.7f)},
        {"interpolation shape", set(kParamInterpShape, 0.0f)},
        {"point count", set(kParamNumCPs, PanProgram::NumCPsToValue(2))},
    };
    for (const Case& c : cases)
    {
        OpenWindow window;
        BaseDLLEdit& effect = window.Effect();
        // Program 15 is prepared first and 14 last, so 14 is showing when the change comes; its 1
        // Hz pan rate gives a colour different from rate 1.0.
        ShowOnePointWithArrows(effect, 15, 1.0f);
        ShowOnePointWithArrows(effect, 14, HzToLfoValue(1.0f));
        window.Picture();

        c.change(window);
        const std::vector<CColor> changed = GraphPixels(window);
        const CPoint home = window.Marker(0);
        const float panAmp = effect.getParameter(PointParamIndex(0, CPParams::kPanLfoAmp));
        // This is the pan arrow's right tip. With the setup's amplitude of 0.3 it lies trunc(329 *
        // 0.3 * 0.5) = 49 pixels right of the marker, on the marker's row; the amplitude is read
        // back because one case changes it.
        const int tip = static_cast<int>(home.x) + static_cast<int>(kPlotW * panAmp * 0.5f);
        EXPECT_EQ(PixelAt(window.Picture(), tip, static_cast<int>(home.y)),
                  GraphView::LfoFreqColour(effect.getParameter(panRate)))
            << c.name;

        // Reopening builds the graph from the effect's current state, so any pixel that differs
        // from the live graph shows a redraw the change missed.
        window.GetEditor()->close();
        window.Open();
        EXPECT_EQ(CountDifferences(changed, GraphPixels(window)), 0) << c.name;
    }
}

TEST(Graph, ALeftClickAwayFromThePointsAddsTheNextSlotWithItsOwnValues)
{
    // This window starts with three points, so slot 3 is the first unused one; its stored pan and
    // pitch are read before the click.
    OpenWindow window(5);
    BaseDLLEdit& effect = window.Effect();
    ASSERT_EQ(window.Graph()->ReadPositions().numPoints, 3);
    const float slotPan = effect.getParameter(PointParamIndex(3, CPParams::kPan));
    const float slotPitch = effect.getParameter(PointParamIndex(3, CPParams::kPitch));
    // A corner of the margin: on the plot's edge, away from every marker.
    window.Click(CPoint(25, 400));
    // The click adds exactly one point and shows its panel, whose pitch field displays semitones,
    // 120 times the normalized pitch.
    EXPECT_FLOAT_EQ(effect.getParameter(kParamNumCPs), PanProgram::NumCPsToValue(4));
    EXPECT_TRUE(window.Shown(window.Panel(3)));
    EXPECT_FLOAT_EQ(window.Panel(3)->GetField(CPParams::kPitch)->getValue(), 120 * slotPitch);
    // The new point sits where its slot says, not where the click was.
    EXPECT_EQ(window.Graph()->ReadPositions().home[3].x, std::trunc(slotPan * kPlotW));
    EXPECT_EQ(effect.getParameter(PointParamIndex(3, CPParams::kPan)), slotPan);

    // Two more clicks would make six points, but the count stops at five.
    window.Click(CPoint(25, 400));
    window.Click(CPoint(25, 400));
    EXPECT_EQ(window.Graph()->ReadPositions().numPoints, 5);
    EXPECT_EQ(window.ShownPanels(), 5);
}

TEST(Graph, DraggingAMarkerMovesItsPointAndClampsAtThePlot)
{
    OpenWindow window(5);
    BaseDLLEdit& effect = window.Effect();
    const CPoint from = window.Marker(1);
    // The target is 100.5 pixels into the plot and 120 rows down. The press is two pixels right of
    // and one below the marker, yet the pan follows the release position alone, not that offset.
    const CPoint to(41 + 100.5, 89 + 120);
    window.Drag(from + CPoint(2, 1), to);
    // The expected pan maps x to -1..1 and back to 0..1, which here gives 100.5 / 329 ≈ 0.3055.
    EXPECT_FLOAT_EQ(effect.getParameter(PointParamIndex(1, CPParams::kPan)),
                    (2.0f * static_cast<float>(100.5 / kPlotW) - 1.0f + 1.0f) * 0.5f);
    // Row 120 from the top is (298 - 120) * 120 / 298 ≈ 71.68 semitones, stored divided by 120 and
    // shown undivided in the panel.
    const float pitch = static_cast<float>((kPlotH - 120) * 120 / kPlotH);
    EXPECT_FLOAT_EQ(effect.getParameter(PointParamIndex(1, CPParams::kPitch)), pitch / 120.0f);
    // The marker lands on whole pixels: 41 + trunc(100.5) = 141.
    EXPECT_EQ(window.Marker(1).x, 41 + 100);
    EXPECT_NEAR(window.Marker(1).y, 89 + 120, 1);
    EXPECT_FLOAT_EQ(window.Panel(1)->GetField(CPParams::kPitch)->getValue(), pitch);

    // Far beyond the plot's top-left corner, released outside the window.
    window.Press(window.Marker(1));
    window.Move(CPoint(-300, -200), kLButton);
    window.Release(CPoint(-300, -200));
    // Pan clamps to 0 at the left edge and pitch to 1 at the top, and the release ends the drag,
    // so the drag index returns to -1.
    EXPECT_FLOAT_EQ(effect.getParameter(PointParamIndex(1, CPParams::kPan)), 0.0f);
    EXPECT_FLOAT_EQ(effect.getParameter(PointParamIndex(1, CPParams::kPitch)), 1.0f);
    EXPECT_EQ(window.Graph()->GetDragIndex(), -1);
    // The released drag left nothing behind: a right click deletes.
    window.Click(window.Marker(1), kRButton);
    EXPECT_EQ(window.Graph()->ReadPositions().numPoints, 2);
}

TEST(Graph, APressOnAMarkerWithoutMovingReportsNothing)
{
    OpenWindow window(5);
    BaseDLLEdit& effect = window.Effect();
    const float pan = effect.getParameter(PointParamIndex(0, CPParams::kPan));
    const float pitch = effect.getParameter(PointParamIndex(0, CPParams::kPitch));
    // A press and release a few pixels from marker 0 counts as a press on it, so it neither moves
    // the point nor adds one.
    window.Click(window.Marker(0) + CPoint(3, -2));
    EXPECT_EQ(effect.getParameter(PointParamIndex(0, CPParams::kPan)), pan);
    EXPECT_EQ(effect.getParameter(PointParamIndex(0, CPParams::kPitch)), pitch);
    EXPECT_EQ(window.Graph()->ReadPositions().numPoints, 3);
}

TEST(Graph, ARightClickDeletesThePointAndClosesTheGap)
{
    OpenWindow window(5);
    BaseDLLEdit& effect = window.Effect();
    // Point 1's parameters are saved so the test can check that deleting point 0 shifts them into
    // slot 0.
    float second[CPParams::kNumPointParameters];
    for (int k = 0; k < CPParams::kNumPointParameters; ++k)
        second[k] = effect.getParameter(PointParamIndex(1, k));
    // Away from every marker: nothing.
    window.Click(CPoint(25, 400), kRButton);
    EXPECT_EQ(window.Graph()->ReadPositions().numPoints, 3);

    // Deleting point 0 moves every later point down one slot; index 1 of the saved values is the
    // pitch.
    window.Click(window.Marker(0), kRButton);
    EXPECT_FLOAT_EQ(effect.getParameter(kParamNumCPs), PanProgram::NumCPsToValue(2));
    EXPECT_EQ(window.ShownPanels(), 2);
    for (int k = 0; k < CPParams::kNumPointParameters; ++k)
        EXPECT_EQ(effect.getParameter(PointParamIndex(0, k)), second[k]) << k;
    EXPECT_FLOAT_EQ(window.Panel(0)->GetField(CPParams::kPitch)->getValue(), 120 * second[1]);
}

TEST(Graph, ARightClickDuringADragDoesNothing)
{
    OpenWindow window(5);
    // The press on marker 0 starts a drag. A right button pressed over marker 1 while the drag
    // lasts must delete nothing, and the release ends the drag.
    window.Press(window.Marker(0));
    window.Graph()->onMouseDown(window.Marker(1), kRButton);
    EXPECT_EQ(window.Graph()->ReadPositions().numPoints, 3);
    window.Release(window.Marker(0));
}

TEST(Graph, CtrlDragsSetTheLfoAmplitudesFromTheMarker)
{
    // Control alone and Control with Shift both set amplitudes, so Control decides over Shift.
    for (int32_t modifiers : {int32_t(kControl), int32_t(kControl | kShift)})
    {
        OpenWindow window(0);
        BaseDLLEdit& effect = window.Effect();
        const CPoint home = window.Marker(0);
        // A quarter plot to the right and 30 rows up.
        window.Drag(home, home + CPoint(kPlotW / 4, -30), modifiers);
        // A pan arrow reaches kPlotW * amplitude / 2, so a drag of kPlotW / 4 means amplitude 0.5.
        // The 30 rows are 30 * 120 / 298 ≈ 12.08 semitones, which divided by the full depth of 48
        // gives ≈ 0.2517.
        EXPECT_NEAR(effect.getParameter(PointParamIndex(0, CPParams::kPanLfoAmp)), 0.5f, 1e-6f);
        const float semitones = static_cast<float>(30 * 120 / kPlotH);
        EXPECT_NEAR(effect.getParameter(PointParamIndex(0, CPParams::kPitchLfoAmp)),
                    semitones / 48.0f, 1e-6f);
        // Home and pitch stay.
        EXPECT_EQ(window.Marker(0), home);
        // Far beyond: both at full depth.
        window.Drag(home, home + CPoint(1000, -1000), modifiers);
        // Both amplitudes clamp at 1, and the pitch field then shows the full 48 semitones.
        EXPECT_FLOAT_EQ(effect.getParameter(PointParamIndex(0, CPParams::kPanLfoAmp)), 1.0f);
        EXPECT_FLOAT_EQ(effect.getParameter(PointParamIndex(0, CPParams::kPitchLfoAmp)), 1.0f);
        EXPECT_FLOAT_EQ(window.Panel(0)->GetField(CPParams::kPitchLfoAmp)->getValue(), 48.0f);
    }
}

TEST(Graph, ShiftDragsSetTheLfoRatesScaledByThePlotWidth)
{
    OpenWindow window(0);
    BaseDLLEdit& effect = window.Effect();
    const int pan = PointParamIndex(0, CPParams::kPanLfoFreq);
    const int pitch = PointParamIndex(0, CPParams::kPitchLfoFreq);
    // The pan rate starts at the bottom of its range and the pitch rate in the middle, so each
    // change reads as an offset.
    effect.setParameter(pan, 0.0f);
    effect.setParameter(pitch, 0.5f);
    const CPoint home = window.Marker(0);
    // Half a plot width right, 50 pixels down.
    window.Drag(home, home + CPoint(164, 50), kShift);
    // A Shift drag adds dx / kPlotW to the pan rate and subtracts dy / kPlotW from the pitch rate:
    // 164 / 329 ≈ 0.4985 and 0.5 - 50 / 329 ≈ 0.348.
    EXPECT_NEAR(effect.getParameter(pan), 164 / kPlotW, 1e-4);
    EXPECT_NEAR(effect.getParameter(pitch), 0.5 - 50 / kPlotW, 1e-4);
    EXPECT_NEAR(window.Panel(0)->GetField(CPParams::kPanLfoFreq)->getValue(),
                LfoValueToHz(static_cast<float>(164 / kPlotW)), 1e-3);
    // One plot width to the right of the marker from 0 reaches 20 Hz.
    effect.setParameter(pan, 0.0f);
    window.Drag(home, home + CPoint(kPlotW, 0), kShift);
    // A full plot width from 0 clamps at 1, the top of the range, which the field shows as 20 Hz.
    EXPECT_FLOAT_EQ(effect.getParameter(pan), 1.0f);
    EXPECT_FLOAT_EQ(window.Panel(0)->GetField(CPParams::kPanLfoFreq)->getValue(), 20.0f);
}

TEST(Graph, HoverAndModifierKeysFrameTheFieldsAGestureWouldChange)
{
    OpenWindow window(5);
    CPParamEdit* panel = window.Panel(1);
    const CPoint marker = window.Marker(1);
    // These are masks of the fields each gesture edits: a plain drag moves pan and pitch (bits 0
    // and 1), a Shift drag sets the rates (bits 2 and 3), and a Control drag sets the amplitudes
    // (bits 4 and 5).
    const int move = 1 << CPParams::kPan | 1 << CPParams::kPitch;
    const int amplitudes = 1 << CPParams::kPanLfoAmp | 1 << CPParams::kPitchLfoAmp;
    const int rates = 1 << CPParams::kPanLfoFreq | 1 << CPParams::kPitchLfoFreq;

    window.Move(marker);
    EXPECT_EQ(HighlightBits(panel), move);
    // Keys alone, at the next idle.
    window.Frame()->setCurrentMouseState(marker, kShift);
    window.Idle();
    EXPECT_EQ(HighlightBits(panel), rates);
    window.Frame()->setCurrentMouseState(marker, kShift | kControl);
    window.Idle();
    EXPECT_EQ(HighlightBits(panel), amplitudes);
    window.Frame()->setCurrentMouseState(marker, 0);
    window.Idle();
    EXPECT_EQ(HighlightBits(panel), move);

    // Leaving every marker clears the frames and resets the highlight index to -1.
    window.Move(CPoint(25, 400));
    EXPECT_EQ(HighlightBits(panel), 0);
    EXPECT_EQ(window.Graph()->GetHighlightIndex(), -1);
}

} // namespace
