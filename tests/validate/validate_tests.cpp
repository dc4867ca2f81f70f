// The validator as a program: it passes sound plug-ins and reports each
// deliberate fault by the check that must find it, with a failing exit.
#include "ValidatorRun.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

// The run must exit 0, and its summary must read as two counts, some passes and no failures.
TEST(Validator, PassesTheLayersTestPlugin)
{
    const ValidatorRun run = runValidator({pluginPath("vsttesteffect")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Both counts start at -1 so that a count sscanf could not read shows up as -1 in the
    // messages. The assertion's 2 is the number of fields sscanf filled.
    int passed = -1, failed = -1;
    ASSERT_EQ(std::sscanf(run.summary().c_str(), "%d passed, %d failed", &passed, &failed), 2)
        << run.summary();
    EXPECT_GT(passed, 0);
    EXPECT_EQ(failed, 0) << run.output;
}

TEST(Validator, SkipsAreNeitherPassesNorFailures)
{
    // Without an X display the editor check cannot run; with one it passes.
    const ValidatorRun run = runValidator({pluginPath("validate_checked")});
    // run.line finds the report line for one check of one plug-in. An empty result stops the test
    // here, before the counting.
    const std::string editor = run.line("validate_checked.so", "editor");
    ASSERT_FALSE(editor.empty()) << run.output;
    int passed = 0, failed = 0, skipped = 0;
    // Each word is told apart by its first letter ('p', 'F', 's'), which picks the counter. Only a
    // word at the start of a line counts: the search looks for a newline followed by the word. So
    // a report on the output's very first line is not counted.
    for (const char* word : {"pass ", "FAIL ", "skipped "})
    {
        size_t at = 0;
        int& count = word[0] == 'p' ? passed : (word[0] == 'F' ? failed : skipped);
        // Moving at one past each match keeps find from returning the same match again and ending
        // in an endless loop.
        while ((at = run.output.find(std::string("\n") + word, at)) != std::string::npos)
        {
            ++count;
            ++at;
        }
    }
    // For 7 passes, no failures and 1 skip the summary must read "7 passed, 0 failed, 1 skipped".
    // With no skips the skipped part is left off.
    const std::string expected = std::to_string(passed) + " passed, " + std::to_string(failed) +
                                 " failed" +
                                 (skipped ? ", " + std::to_string(skipped) + " skipped" : "");
    EXPECT_EQ(run.summary(), expected);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(Validator, RefusesBadArgumentsAndReportsMissingPlugins)
{
    // Exit code 2 means the validator refused its arguments: no plug-in given, a strictness of 9,
    // or an unknown name after --only.
    EXPECT_EQ(runValidator({}).exitCode, 2);
    EXPECT_EQ(runValidator({"--strictness", "9", pluginPath("validate_checked")}).exitCode, 2);
    EXPECT_EQ(runValidator({"--only", "editr", pluginPath("validate_checked")}).exitCode, 2)
        << "a misspelt check name";
    // A plug-in that cannot be opened is not an argument error. It exits 1, fails the
    // open-close-cold check and reports fuzz as skipped.
    const ValidatorRun missing = runValidator({"/nonexistent/plugin.so"});
    EXPECT_EQ(missing.exitCode, 1);
    // rfind(prefix, 0) == 0 is a starts-with test on the report line.
    EXPECT_EQ(missing.line("plugin.so", "open-close-cold").rfind("FAIL", 0), 0u) << missing.output;
    EXPECT_EQ(missing.line("plugin.so", "fuzz").rfind("skipped", 0), 0u) << missing.output;
}

// One deliberately broken test plug-in, named without ".so", paired with the check that must catch
// it.
struct Fault
{
    const char* plugin;
    const char* check; // the check that must fail
};

class DeliberateFault : public ::testing::TestWithParam<Fault>
{
};

TEST_P(DeliberateFault, IsReportedByItsCheck)
{
    const Fault fault = GetParam();
    const ValidatorRun run = runValidator({pluginPath(fault.plugin)});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The report names the plug-in by its file name, so ".so" is appended here.
    const std::string line = run.line(std::string(fault.plugin) + ".so", fault.check);
    EXPECT_EQ(line.rfind("FAIL", 0), 0u) << run.output;
    // The summary must mention failures, and must not report that none occurred.
    EXPECT_NE(run.summary().find(" failed"), std::string::npos);
    EXPECT_EQ(run.summary().find(", 0 failed"), std::string::npos) << run.summary();
    // The run went on past the faulty check to the last one.
    EXPECT_FALSE(run.line(std::string(fault.plugin) + ".so", "editor").empty()) << run.output;
}

// The name generator drops the first nine characters, "validate_". For example, the case for
// validate_nan is named "nan".
INSTANTIATE_TEST_SUITE_P(Plugins, DeliberateFault,
                         ::testing::Values(Fault{"validate_text_overrun", "parameter-texts"},
                                           Fault{"validate_allocates", "no-allocation"},
                                           Fault{"validate_nan", "audio-44100"},
                                           Fault{"validate_output_overrun", "audio-48000"},
                                           Fault{"validate_poisoned", "non-finite-input"},
                                           Fault{"validate_crashes", "oversize-blocks"},
                                           Fault{"validate_overflows", "huge-input"}),
                         [](const ::testing::TestParamInfo<Fault>& inInfo)
                         { return std::string(inInfo.param.plugin).substr(9); });

// A check named advisory is run and reported but does not fail the run.
TEST(Validator, AdvisoryChecksReportWithoutFailing)
{
    // The same plug-in that fails huge-input as a DeliberateFault exits 0 once that check is made
    // advisory. Its line then starts with "advisory" and is counted apart from the failures.
    const ValidatorRun run =
        runValidator({"--advisory", "huge-input", pluginPath("validate_overflows")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.line("validate_overflows.so", "huge-input").rfind("advisory", 0), 0u)
        << run.output;
    EXPECT_NE(run.summary().find(" 0 failed"), std::string::npos) << run.summary();
    EXPECT_NE(run.summary().find(", 1 advisory"), std::string::npos) << run.summary();
}

TEST(Validator, ChecksTwoPluginsSideBySide)
{
    const ValidatorRun run =
        runValidator({pluginPath("validate_checked"), pluginPath("vsttesteffect")});
    // When two plug-ins are run together, the interleaved check reports under both file names
    // joined by " + ".
    EXPECT_EQ(run.line("validate_checked.so + vsttesteffect.so", "interleaved").rfind("pass", 0),
              0u)
        << run.output;
}

} // namespace
