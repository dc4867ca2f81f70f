// The whole road of an editor built on our toolkit: a plug-in bundle with
// its resource folder (or its library alone), opened by vsthost's editor
// command in an X11 window of a display server of the test's own, dragged
// with real pointer events, its edits reaching the host and its picture
// saved.
#include "PixelProbe.h"
#include "RunProgram.h"
#include "ScratchFolder.h"
#include "XvfbServer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(EditorInAHost, ASliderDragReachesTheHostAndThePictureShowsIt)
{
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    const brxtest::ScratchFolder scratch;
    const std::string png = scratch.Path("window.png");
    // The handle (rows 60 to 69 at value 0) is dragged to the top.
    const brxtest::ProgramRun run =
        brxtest::RunProgram({BRX_VSTHOST, "editor", BRX_GUITESTEFFECT, "--idle", "100", "--step",
                             "move 48 65", "--step", "press 48 65", "--step", "move 48 40",
                             "--step", "move 48 15", "--step", "release 48 15", "--png", png});
    ASSERT_EQ(run.mExitCode, 0) << run.mOut << run.mErr;
    EXPECT_NE(run.mOut.find("edits: begin 1, end 1"), std::string::npos) << run.mOut;
    EXPECT_EQ(run.mOut.find("automated values 0"), std::string::npos) << run.mOut;

    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    // The window has the background picture's size.
    EXPECT_EQ(cairo_image_surface_get_width(picture), 120);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 80);
    EXPECT_EQ(PixelAt(picture, 5, 5), MakeCColor(0, 0, 128));     // background
    EXPECT_EQ(PixelAt(picture, 48, 15), MakeCColor(255, 255, 0)); // the handle, at the top
    EXPECT_EQ(PixelAt(picture, 48, 65), MakeCColor(51, 51, 153)); // it left the bottom
    cairo_surface_destroy(picture);
}

// Users often copy a plug-in's library alone: the pictures compiled into it
// then take the place of the missing resource folder.
TEST(EditorInAHost, ALibraryCopiedAloneShowsItsWholeWindow)
{
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    const brxtest::ScratchFolder scratch;
    const std::string library = scratch.Path("guitesteffect.so");
    ASSERT_EQ(brxtest::RunProgram({"/bin/cp", BRX_GUITESTEFFECT, library}).mExitCode, 0);
    const std::string png = scratch.Path("window.png");
    const brxtest::ProgramRun run =
        brxtest::RunProgram({BRX_VSTHOST, "editor", library, "--idle", "100", "--png", png});
    ASSERT_EQ(run.mExitCode, 0) << run.mOut << run.mErr;

    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 120);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 80);
    EXPECT_EQ(PixelAt(picture, 5, 5), MakeCColor(0, 0, 128));     // background
    EXPECT_EQ(PixelAt(picture, 48, 20), MakeCColor(51, 51, 153)); // the groove
    EXPECT_EQ(PixelAt(picture, 48, 65), MakeCColor(255, 255, 0)); // the handle, at the bottom
    cairo_surface_destroy(picture);
}

} // namespace
