// The window end to end: the plug-in loaded by vsthost, its editor opened
// in an X11 window on a virtual display of the suite's own, mouse steps replayed
// through XTest and the window's pictures read back.
#include "EditorInHostTest.h"
#include "EditorTestSupport.h"
#include "PanProgram.h"
#include "PointParamLaws.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

class EditorInHost : public EditorInHostTest
{
protected:
    // Runs vsthost's editor command on the plug-in with the steps; answers
    // its output, or "" when it failed (what it said is then reported).
    static std::string Run(const std::vector<std::string>& inSteps)
    {
        const brxtest::ProgramRun run =
            RunEditor(VSTHOST_PATH, VELTRANE_PLUGIN_PATH, "200", inSteps, {});
        EXPECT_EQ(run.mExitCode, 0) << run.mOut << run.mErr;
        return run.mExitCode == 0 ? run.mOut : std::string();
    }
    static float Value(const std::string& inOutput, int inIndex)
    {
        return PrintedValue(inOutput, inIndex);
    }
};

// A picture vsthost saved.
class Picture
{
public:
    explicit Picture(const std::string& inPath)
        : mSurface(cairo_image_surface_create_from_png(inPath.c_str()))
    {
    }
    ~Picture() { cairo_surface_destroy(mSurface); }
    bool ok() const
    {
        return cairo_surface_status(mSurface) == CAIRO_STATUS_SUCCESS &&
               cairo_image_surface_get_width(mSurface) == 800 &&
               cairo_image_surface_get_height(mSurface) == 460;
    }
    CColor at(int inX, int inY) const
    {
        CColor colour = PixelAt(mSurface, inX, inY);
        colour.alpha = 255;
        return colour;
    }
    int count(const CRect& inArea, const CColor& inColour) const
    {
        int n = 0;
        for (int y = static_cast<int>(inArea.top); y < inArea.bottom; ++y)
            for (int x = static_cast<int>(inArea.left); x < inArea.right; ++x)
                n += at(x, y) == inColour ? 1 : 0;
        return n;
    }
    // White pixels of a marker's disc around inCentre.
    int markerInk(const CPoint& inCentre) const
    {
        return count(CRect(inCentre.x - 5, inCentre.y - 5, inCentre.x + 6, inCentre.y + 6),
                     kWhiteCColor);
    }

private:
    cairo_surface_t* mSurface;
};

std::string At(const char* inKind, const CPoint& inWhere, const char* inRest = "")
{
    std::string step = std::string(inKind) + " " + std::to_string(static_cast<int>(inWhere.x)) +
                       " " + std::to_string(static_cast<int>(inWhere.y));
    if (*inRest)
        step += std::string(" ") + inRest;
    return step;
}

// Where the default program's markers are, from the same window in-process.
struct DefaultLayout
{
    DefaultLayout()
    {
        OpenWindow window;
        mNumPoints = window.Graph()->ReadPositions().numPoints;
        for (int i = 0; i < mNumPoints; ++i)
            mMarkers[i] = window.Marker(i);
    }
    int mNumPoints = 0;
    CPoint mMarkers[kNumControlPoints];
};

// The rows of panel i and a spot inside its box.
CPoint PanelSpot(int inIndex)
{
    const int top = 67 + 470 * inIndex / 6;
    return CPoint(600, top + 8);
}

const CColor kPanelBlack = kBlackCColor;

TEST_F(EditorInHost, ClicksAddDragAndDeletePoints)
{
    const DefaultLayout layout;
    ASSERT_EQ(layout.mNumPoints, 2);
    const CPoint first = layout.mMarkers[0];
    const CPoint second = layout.mMarkers[1];
    const CPoint empty(200, 250);
    const CPoint target(first.x + 60, first.y + 70);
    const std::string before = mScratch.Path("before.png"), added = mScratch.Path("added.png"),
                      dragged = mScratch.Path("dragged.png"),
                      deleted = mScratch.Path("deleted.png");
    const std::string out = Run({
        "png " + before,
        At("click", empty),
        "png " + added,
        At("press", first),
        At("move", first + CPoint(20, 30)),
        At("move", target),
        At("release", target),
        "png " + dragged,
        At("click", second, "right"),
        "png " + deleted,
    });
    ASSERT_NE(out, "") << "vsthost editor failed";

    const Picture start(before);
    ASSERT_TRUE(start.ok());
    EXPECT_GT(start.markerInk(first), 40);
    EXPECT_NE(start.at(PanelSpot(2).x, PanelSpot(2).y), kPanelBlack);

    // The third point's panel appears; the click itself left no marker.
    const Picture afterAdd(added);
    EXPECT_EQ(afterAdd.at(PanelSpot(2).x, PanelSpot(2).y), kPanelBlack);
    EXPECT_LT(afterAdd.markerInk(empty), 10);

    const Picture afterDrag(dragged);
    EXPECT_GT(afterDrag.markerInk(target), 40);
    EXPECT_LT(afterDrag.markerInk(first), 10);

    // Deleting the second point moves the third into its place: two panels.
    const Picture afterDelete(deleted);
    EXPECT_EQ(afterDelete.at(PanelSpot(1).x, PanelSpot(1).y), kPanelBlack);
    EXPECT_NE(afterDelete.at(PanelSpot(2).x, PanelSpot(2).y), kPanelBlack);
    EXPECT_LT(afterDelete.markerInk(second), 10);
    // Two points again, and the dragged first one keeps the pan it was
    // given; the deleted second one's slot holds the third's values.
    EXPECT_NEAR(Value(out, kParamNumCPs), PanProgram::NumCPsToValue(2), 1e-6f) << out;
    EXPECT_NEAR(Value(out, PointParamIndex(0, CPParams::kPan)),
                static_cast<float>((target.x - 41) / 329), 1e-5f);
    // Each value the drag sets is one whole edit for the host; adding and
    // deleting tell it nothing. How many moves X delivers may vary.
    int begins = 0, ends = 0, values = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "edits: begin %d, end %d, automated values %d", &begins,
                          &ends, &values),
              3)
        << out;
    EXPECT_EQ(begins, ends);
    EXPECT_EQ(begins, values);
    EXPECT_GE(values, 2);
}

TEST_F(EditorInHost, CtrlAndShiftDragsDrawAndRecolourTheLfoArrows)
{
    const DefaultLayout layout;
    const CPoint first = layout.mMarkers[0];
    // The default rate of 1 Hz, as the arrows colour it.
    const CColor oneHz = GraphView::LfoFreqColour(HzToLfoValue(1.0f));
    const std::string plain = mScratch.Path("plain.png"), ctrl = mScratch.Path("ctrl.png"),
                      shift = mScratch.Path("shift.png");
    const CRect plot(41, 89, 370, 387);
    const std::string out = Run({
        "png " + plain,
        At("press", first, "left ctrl"),
        At("move", first + CPoint(40, -20), "ctrl"),
        At("release", first + CPoint(40, -20), "left ctrl"),
        "png " + ctrl,
        At("move", CPoint(250, 420)),
        At("press", first, "left shift"),
        At("move", first + CPoint(150, 0), "shift"),
        At("release", first + CPoint(150, 0), "left shift"),
        "png " + shift,
    });
    ASSERT_NE(out, "") << "vsthost editor failed";
    const Picture before(plain), withAmplitudes(ctrl), withRates(shift);
    ASSERT_TRUE(before.ok());
    EXPECT_EQ(before.count(plot, oneHz), 0);
    const int arrows = withAmplitudes.count(plot, oneHz);
    EXPECT_GT(arrows, 80);
    EXPECT_GT(Value(out, PointParamIndex(0, CPParams::kPanLfoAmp)), 0.2f) << out;
    EXPECT_GT(Value(out, PointParamIndex(0, CPParams::kPanLfoFreq)), HzToLfoValue(1.0f) + 0.3f);
    // A faster pan LFO: the pan arrows take another colour, the pitch
    // arrows keep theirs.
    const int remaining = withRates.count(plot, oneHz);
    EXPECT_GT(remaining, 10);
    EXPECT_LT(remaining, arrows - 40);
}

TEST_F(EditorInHost, FieldsShapeSelectorAndHelpTab)
{
    const DefaultLayout layout;
    const CPoint first = layout.mMarkers[0];
    // The first panel's pan field: 20 pixels up add 0.25 to the pan.
    const CPoint panField(510, 67 + 20 + 7);
    const CPoint selector(295, 430);
    const std::string start = mScratch.Path("start.png"), edited = mScratch.Path("edited.png"),
                      help = mScratch.Path("help.png"), closed = mScratch.Path("closed.png");
    const std::string out = Run({
        "png " + start,
        At("press", panField),
        At("move", panField - CPoint(0, 20)),
        At("release", panField - CPoint(0, 20)),
        At("click", selector),
        "png " + edited,
        At("move", CPoint(720, 10)),
        At("click", CPoint(720, 10)),
        "png " + help,
        At("move", CPoint(750, 10)),
        At("click", CPoint(750, 10)),
        "png " + closed,
    });
    ASSERT_NE(out, "") << "vsthost editor failed";
    const Picture before(start), after(edited), page(help), back(closed);
    EXPECT_NEAR(Value(out, PointParamIndex(0, CPParams::kPan)), 0.1f + 0.125f, 1e-5f) << out;
    EXPECT_NEAR(Value(out, kParamInterpShape), WaveShape2UnitVal(kWaveShapeSquare), 1e-5f);
    ASSERT_TRUE(before.ok());
    // The marker followed its pan: a quarter of the pan range is an eighth
    // of the plot's width.
    const CPoint moved(first.x + 41, first.y);
    EXPECT_GT(after.markerInk(moved), 40);
    EXPECT_LT(after.markerInk(first), 10);
    // The selector shows another shape.
    int changed = 0;
    for (int y = 419; y < 442; ++y)
        for (int x = 200; x < 390; ++x)
            changed += before.at(x, y) != after.at(x, y) ? 1 : 0;
    EXPECT_GT(changed, 20);

    // The help page covers the window; closing it brings the window back.
    EXPECT_GT(before.count(CRect(0, 0, 800, 454), kGreenCColor), 200);
    EXPECT_EQ(page.count(CRect(0, 0, 800, 454), kGreenCColor), 0);
    EXPECT_EQ(page.count(CRect(300, 20, 500, 45), kWhiteCColor), 0);
    EXPECT_GT(page.count(CRect(0, 0, 800, 454), MakeCColor(255, 0, 255, 255)), 200);
    EXPECT_EQ(back.at(PanelSpot(0).x, PanelSpot(0).y), kPanelBlack);
    EXPECT_EQ(back.count(CRect(0, 0, 800, 454), MakeCColor(255, 0, 255, 255)), 0);
}

} // namespace
