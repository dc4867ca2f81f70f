// validate [--strictness 1..3] [--advisory CHECK]... [--only CHECK]...
//          PLUGIN.so [PLUGIN2.so ...]
// Loads each VST 2.4 plug-in as a host does and puts it through the checks
// (with --only, through the named ones alone);
// one line per check, then "N passed, M failed" (", K skipped" when some
// did not apply, ", K advisory" when an advisory check failed). Exits 1 when
// any check failed, 2 on a usage error. A failure of a check named with
// --advisory is reported as "advisory" and does not fail the run: for
// third-party plug-ins that we want to see measured, not to judge.
#include "AllocationWatch.h"
#include "Check.h"
#include "CheckRunner.h"
#include "CheckSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

int usage()
{
    std::fprintf(stderr, "usage: validate [--strictness 1..3] [--advisory CHECK]... "
                         "[--only CHECK]... PLUGIN.so [PLUGIN2.so ...]\n");
    return 2;
}

struct Tally
{
    int passed = 0;
    int failed = 0;
    int skipped = 0;
    int advisory = 0;
    std::vector<std::string> advisoryChecks;
    void report(const std::string& inSubject, const std::string& inCheck,
                const validate::Outcome& inOutcome)
    {
        const char* word = "pass";
        switch (inOutcome.kind())
        {
        case validate::Outcome::Kind::Pass:
            ++passed;
            break;
        case validate::Outcome::Kind::Fail:
            if (std::find(advisoryChecks.begin(), advisoryChecks.end(), inCheck) !=
                advisoryChecks.end())
            {
                ++advisory;
                word = "advisory";
                break;
            }
            ++failed;
            word = "FAIL";
            break;
        case validate::Outcome::Kind::Skip:
            ++skipped;
            word = "skipped";
            break;
        }
        const std::string detail = inOutcome.detail();
        std::printf("%s %s: %s%s%s\n", word, inSubject.c_str(), inCheck.c_str(),
                    detail.empty() ? "" : ": ", detail.c_str());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    int level = 1;
    std::vector<std::string> plugins;
    std::vector<std::string> only;
    Tally tally;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--strictness" && i + 1 < argc)
        {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (!end || *end || value < 1 || value > 3)
                return usage();
            level = static_cast<int>(value);
        }
        else if (arg == "--advisory" && i + 1 < argc)
        {
            tally.advisoryChecks.push_back(argv[++i]);
        }
        else if (arg == "--only" && i + 1 < argc)
        {
            only.push_back(argv[++i]);
        }
        else if (arg == "--help" || arg == "-h" || (!arg.empty() && arg[0] == '-'))
        {
            return usage();
        }
        else
        {
            plugins.push_back(arg);
        }
    }
    if (plugins.empty())
        return usage();
    auto wanted = [&only](const std::string& inCheck)
    {
        return only.empty() || std::find(only.begin(), only.end(), inCheck) != only.end();
    };
    // A misspelt name would quietly check nothing.
    for (const std::string& name : only)
    {
        const auto checks = validate::pluginChecks(validate::strictnessFor(level));
        if (name != "interleaved" &&
            std::none_of(checks.begin(), checks.end(),
                         [&name](const validate::Check& inCheck) { return inCheck.name == name; }))
        {
            std::fprintf(stderr, "validate: no check named %s\n", name.c_str());
            return usage();
        }
    }

    // Settle the allocator hooks before any child process is made.
    allocwatch::AllocationWatch::available();
    const validate::Strictness strictness = validate::strictnessFor(level);
    std::printf("validate: strictness %d, %zu plug-in(s)\n", level, plugins.size());
    for (const auto& plugin : plugins)
    {
        std::printf("== %s\n", plugin.c_str());
        validate::CheckContext context{plugin, {}, strictness};
        const std::string subject = validate::baseName(plugin);
        bool loadable = true;
        for (const auto& check : validate::pluginChecks(strictness))
        {
            if (!wanted(check.name))
                continue;
            validate::Outcome outcome;
            if (!loadable)
                outcome.skip("the plug-in did not load");
            else
                outcome = validate::runIsolated(check, context);
            tally.report(subject, check.name, outcome);
            // The first check loads the library; when that fails, the rest
            // would only repeat it.
            if (check.name == "open-close-cold" && outcome.failed())
            {
                const validate::Check load{"load",
                                           [](const validate::CheckContext& c, validate::Outcome& o)
                                           {
                                               validate::newInstance(c.plugin, o);
                                           }};
                loadable = !validate::runIsolated(load, context).failed();
            }
        }
    }
    for (size_t i = 0; wanted("interleaved") && i + 1 < plugins.size(); ++i)
    {
        validate::CheckContext context{plugins[i], plugins[i + 1], strictness};
        const validate::Check pair{"interleaved", validate::checkInterleavedPair};
        tally.report(validate::baseName(plugins[i]) + " + " + validate::baseName(plugins[i + 1]),
                     pair.name, validate::runIsolated(pair, context));
    }
    std::string summary =
        std::to_string(tally.passed) + " passed, " + std::to_string(tally.failed) + " failed";
    if (tally.skipped > 0)
        summary += ", " + std::to_string(tally.skipped) + " skipped";
    if (tally.advisory > 0)
        summary += ", " + std::to_string(tally.advisory) + " advisory";
    std::printf("%s\n", summary.c_str());
    return tally.failed > 0 ? 1 : 0;
}
