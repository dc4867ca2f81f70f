// The checks that call a plug-in from several threads at once, on a
// plug-in without data races; CI runs this under ThreadSanitizer, which
// then also watches the validator's own threads.
#include "ValidatorRun.h"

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

} // namespace
