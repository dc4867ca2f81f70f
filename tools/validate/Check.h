// A named check and what it found. Each check runs in a child process of its
// own (see CheckRunner), so a plug-in that crashes or hangs fails that check
// and the validator goes on with the next.
#pragma once

#include "Strictness.h"

#include <functional>
#include <string>
#include <vector>

namespace validate
{

class Outcome
{
public:
    enum class Kind
    {
        Pass,
        Fail,
        Skip
    };

    // Records a fault; the first few are kept for the report.
    void fail(const std::string& inWhat);
    // The check does not apply to this plug-in.
    void skip(const std::string& inWhy);
    // A remark shown beside a pass.
    void note(const std::string& inWhat);

    Kind kind() const { return mKind; }
    bool failed() const { return mKind == Kind::Fail; }
    // The reason, the first faults, or the notes.
    std::string detail() const;

    // For carrying the outcome from the child process to the parent.
    std::string serialize() const;
    static Outcome deserialize(const std::string& inText);

private:
    Kind mKind = Kind::Pass;
    int mFaults = 0;
    std::vector<std::string> mLines;
};

struct CheckContext
{
    // The plug-in under test; for the pair check, the second one too.
    std::string plugin;
    std::string otherPlugin;
    Strictness strictness;
};

struct Check
{
    std::string name;
    std::function<void(const CheckContext&, Outcome&)> run;
};

// Every check made on one plug-in, in the order they run.
std::vector<Check> pluginChecks(const Strictness& inStrictness);
// Two different plug-ins in one process, driven in turns.
void checkInterleavedPair(const CheckContext& inContext, Outcome& outOutcome);

} // namespace validate
