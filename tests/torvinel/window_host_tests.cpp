// Torvinel's window end to end: the plug-in bundle opened by vsthost's
// editor command in an X11 window of a display server of the test's own,
// driven with real pointer events; the host's parameter values and the
// window's picture are checked.
#include "EditorInHostTest.h"
#include "PixelProbe.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

class WindowInAHost : public EditorInHostTest
{
protected:
    // Runs the editor with the steps; answers vsthost's output, and the
    // final picture in outPicture when asked for (the caller destroys it),
    // null when there is none: cairo answers a missing file with an error
    // surface that has no pixels to read.
    std::string Run(const std::vector<std::string>& inSteps, cairo_surface_t** outPicture = nullptr)
    {
        const std::string png = mScratch.Path("window-" + std::to_string(mRuns++) + ".png");
        const brxtest::ProgramRun run =
            RunEditor(BRX_VSTHOST, TORVINEL_PLUGIN_PATH, "150", inSteps, {"--png", png});
        EXPECT_EQ(run.mExitCode, 0) << run.mOut << run.mErr;
        if (outPicture)
        {
            *outPicture = cairo_image_surface_create_from_png(png.c_str());
            const cairo_status_t loaded = cairo_surface_status(*outPicture);
            EXPECT_EQ(loaded, CAIRO_STATUS_SUCCESS) << cairo_status_to_string(loaded);
            if (loaded != CAIRO_STATUS_SUCCESS)
            {
                cairo_surface_destroy(*outPicture);
                *outPicture = nullptr;
            }
        }
        return run.mOut;
    }

    static float Value(const std::string& inOutput, int inIndex)
    {
        return PrintedValue(inOutput, inIndex);
    }

    int mRuns = 0;
};

const CColor kGroovesFace = MakeCColor(130, 85, 85);

TEST_F(WindowInAHost, OpensAtTheBackgroundsSizeWithTheDefaults)
{
    cairo_surface_t* picture = nullptr;
    const std::string output = Run({}, &picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 540);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 300);
    // The Grooves knob's face left of its centre (135, 132), the helix's
    // green lines, the wet slider's handle at 0 dB.
    EXPECT_EQ(PixelAt(picture, 105, 132), kGroovesFace);
    EXPECT_GT(CountPixels(picture, CRect(441, 47, 528, 286), kGreenCColor), 150);
    EXPECT_FLOAT_EQ(Value(output, 0), 0.3f);
    EXPECT_FLOAT_EQ(Value(output, 8), 0.833333f);
    cairo_surface_destroy(picture);
}

TEST_F(WindowInAHost, DraggingAKnobUpEightyPixelsRaisesItByAHalf)
{
    const std::string output = Run({"move 135 132", "press 135 132", "move 135 110", "move 135 80",
                                    "move 135 52", "release 135 52"});
    EXPECT_FLOAT_EQ(Value(output, 1), 0.75f) << output;
    EXPECT_NE(output.find("edits: begin 1, end 1"), std::string::npos) << output;
}

TEST_F(WindowInAHost, EachMenuEntrySetsItsLevelAndStaysChosen)
{
    // The list opens upwards from the menu's foot, kept inside the window:
    // four entries of 19 pixels from row 224 on.
    const float levels[] = {0.1f, 0.35f, 0.6f, 0.85f};
    for (int entry = 0; entry < 4; ++entry)
    {
        const int y = 224 + 19 * entry + 9;
        cairo_surface_t* picture = nullptr;
        const std::string output =
            Run({"click 375 253", "click 345 " + std::to_string(y), "move 200 150"}, &picture);
        EXPECT_FLOAT_EQ(Value(output, 0), levels[entry]) << output;
        ASSERT_NE(picture, nullptr);
        // The closed menu shows the chosen entry: the long titles of the
        // first and the last, the short figures of the others.
        const CRect ink = InkBox(picture, CRect(322, 243, 428, 263), kBlackCColor);
        const bool longTitle = entry == 0 || entry == 3;
        EXPECT_EQ(ink.getWidth() > 30, longTitle) << entry << ": " << ink.getWidth();
        cairo_surface_destroy(picture);
    }
}

TEST_F(WindowInAHost, DraggingTheSlidersSetsTheLevels)
{
    // The wet handle's top stands at row 94 (0 dB); the dry one at 275.
    const std::string output =
        Run({"move 61 98", "press 61 98", "move 61 200", "move 61 295", "release 61 295",
             "move 20 280", "press 20 280", "move 20 150", "move 20 30", "release 20 30"});
    EXPECT_EQ(Value(output, 8), 0.0f) << output;
    EXPECT_EQ(Value(output, 7), 1.0f) << output;
    EXPECT_NE(output.find("edits: begin 2, end 2"), std::string::npos) << output;
}

TEST_F(WindowInAHost, HelpTabOpensAndClosesTheOverlay)
{
    cairo_surface_t* open = nullptr;
    Run({"click 470 10"}, &open);
    ASSERT_NE(open, nullptr);
    // The page covers the knobs and writes its lines in magenta.
    EXPECT_EQ(PixelAt(open, 105, 132), kBlackCColor);
    EXPECT_GT(CountPixels(open, CRect(0, 40, 540, 284), kMagentaCColor), 200);
    cairo_surface_destroy(open);

    cairo_surface_t* closed = nullptr;
    Run({"click 470 10", "click 490 10", "move 200 150"}, &closed);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(PixelAt(closed, 105, 132), kGroovesFace);
    EXPECT_EQ(CountPixels(closed, CRect(0, 40, 540, 284), kMagentaCColor), 0);
    cairo_surface_destroy(closed);
}

} // namespace
