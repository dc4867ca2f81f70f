// The checks that call a plug-in from several threads at once, on a
// plug-in without data races; CI runs this under ThreadSanitizer, which
// then also watches the validator's own threads.
#include "ValidatorRun.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

namespace
{

TEST(ValidatorThreads, PassesARaceFreePlugin)
{
    const ValidatorRun run = runValidator({pluginPath("validate_checked")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.line("validate_checked.so", "thread-safety").rfind("pass", 0), 0u) << run.output;
    const std::string editor = run.line("validate_checked.so", "editor");
    EXPECT_TRUE(editor.rfind("pass", 0) == 0 || editor.rfind("skipped", 0) == 0) << run.output;
}

#ifdef BRX_GUITESTEFFECT
// The editor check at its highest strictness on a display of the test's own,
// on the toolkit's test plug-in: its window opens and closes again and again
// while audio runs and parameters change from another thread.
TEST(ValidatorThreads, ExercisesAToolkitEditor)
{
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    const ValidatorRun run =
        runValidator({"--strictness", "3", "--only", "editor", BRX_GUITESTEFFECT});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.line("guitesteffect.so", "editor").rfind("pass", 0), 0u) << run.output;
    EXPECT_EQ(run.summary(), "1 passed, 0 failed") << "the editor check alone";
}
#endif

} // namespace
