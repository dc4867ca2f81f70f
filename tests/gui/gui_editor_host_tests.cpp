// The whole road of an editor built on our toolkit: a plug-in bundle with
// its resource folder, opened by vsthost's editor command in an X11 window
// of a display server of the test's own, dragged with real pointer events,
// its edits reaching the host and its picture saved.
#include "PixelProbe.h"
#include "XvfbServer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Runs inArgs and answers its exit status and standard output.
int runProgram(const std::vector<std::string>& inArgs, std::string& outOutput)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    std::vector<char*> argv;
    for (const std::string& arg : inArgs)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0)
    {
        close(fds[0]);
        return -1;
    }
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof(buffer))) > 0)
        outOutput.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(EditorInAHost, ASliderDragReachesTheHostAndThePictureShowsIt)
{
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    const std::string png =
        ::testing::TempDir() + "guitesteffect-" + std::to_string(getpid()) + ".png";
    std::string output;
    // The handle (rows 60 to 69 at value 0) is dragged to the top.
    int status = runProgram({BRX_VSTHOST, "editor", BRX_GUITESTEFFECT, "--idle", "100", "--step",
                             "move 48 65", "--step", "press 48 65", "--step", "move 48 40",
                             "--step", "move 48 15", "--step", "release 48 15", "--png", png},
                            output);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("edits: begin 1, end 1"), std::string::npos) << output;
    EXPECT_EQ(output.find("automated values 0"), std::string::npos) << output;

    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    // The window has the background picture's size.
    EXPECT_EQ(cairo_image_surface_get_width(picture), 120);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 80);
    EXPECT_EQ(PixelAt(picture, 5, 5), MakeCColor(0, 0, 128));     // background
    EXPECT_EQ(PixelAt(picture, 48, 15), MakeCColor(255, 255, 0)); // the handle, at the top
    EXPECT_EQ(PixelAt(picture, 48, 65), MakeCColor(51, 51, 153)); // it left the bottom
    cairo_surface_destroy(picture);
    unlink(png.c_str());
}

} // namespace
