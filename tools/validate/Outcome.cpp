/*
 * An Outcome is a verdict of pass, skip or fail with its detail lines. A fail outranks a skip, and
 * a skip replaces pass notes. serialize and deserialize carry the verdict as one kind letter
 * followed by the joined detail text.
 */
#include "Check.h"

namespace validate
{

namespace
{
constexpr int kKeptFaults = 4;
}

void Outcome::fail(const std::string& inWhat)
{
    // The first fault drops any earlier notes or skip reason.
    if (mKind != Kind::Fail)
        mLines.clear(); // faults replace notes
    mKind = Kind::Fail;
    // Only the first four fault texts are kept. Later ones are just counted.
    if (++mFaults <= kKeptFaults)
        mLines.push_back(inWhat);
}

void Outcome::skip(const std::string& inWhy)
{
    // A skip never hides a fail.
    if (mKind == Kind::Fail)
        return;
    mKind = Kind::Skip;
    mLines = {inWhy};
}

void Outcome::note(const std::string& inWhat)
{
    if (mKind == Kind::Pass)
        mLines.push_back(inWhat);
}

std::string Outcome::detail() const
{
    std::string text;
    for (const auto& line : mLines)
        text += (text.empty() ? "" : "; ") + line;
    // With six faults, the four kept texts are followed by "; and 2 more".
    if (mFaults > kKeptFaults)
        text += "; and " + std::to_string(mFaults - kKeptFaults) + " more";
    return text;
}

std::string Outcome::serialize() const
{
    const char kind = mKind == Kind::Pass ? 'P' : (mKind == Kind::Fail ? 'F' : 'S');
    return std::string(1, kind) + detail();
}

Outcome Outcome::deserialize(const std::string& inText)
{
    Outcome o;
    if (inText.empty())
    {
        o.fail("no verdict");
        return o;
    }
    // The whole detail comes back as one line. Any first letter other than F or S reads as a pass.
    const std::string rest = inText.substr(1);
    if (inText[0] == 'F')
        o.fail(rest.empty() ? "failed" : rest);
    else if (inText[0] == 'S')
        o.skip(rest);
    else if (!rest.empty())
        o.note(rest);
    return o;
}

} // namespace validate
