/*
 * A control that draws a column of decibel marks, from +1 dB down to silence, over a filled
 * background. The constructor turns each mark's decibels into a linear gain and places it at the
 * height that gain takes on a scale whose top is inMaxGain, so draw only paints the stored rows.
 */
#include "DBLabel.h"

#include <cmath>
#include <cstring>

namespace
{
struct Mark
{
    float mDecibels;
    const char* mText;
};

// The last mark stands for silence, drawn where -35 dB would lie.
constexpr Mark kMarks[DBLabel::kNumMarks] = {{1, "1"},   {0, "0"},   {-1, "-1"},   {-2, "-2"},
                                             {-3, "-3"}, {-5, "-5"}, {-10, "-10"}, {-35, "-oo"}};
} // namespace

DBLabel::DBLabel(const CRect& inSize, const CColor& inBackColour, const CColor& inTextColour,
                 float inMaxGain)
    : CControl(inSize, nullptr, 0, nullptr), mBackColour(inBackColour), mTextColour(inTextColour)
{
    // The usable height inside the top and bottom margins, for example 100 pixels.
    const double h = inSize.bottom - inSize.top - 2 * kMargin;
    for (int i = 0; i < kNumMarks; ++i)
    {
        const float gain =
            static_cast<float>(std::pow(10.0, static_cast<double>(kMarks[i].mDecibels / 20.0f)));
        // With h 100 and inMaxGain 2, 0 dB gives gain 1 and k 50; the silence mark at -35 dB gives
        // about 0.0178, so k truncates to 0 and that mark sits at the bottom.
        double k = std::trunc(static_cast<double>(gain) * h / inMaxGain);
        // A maximum gain of 0 (no caller passes one) must not reach the cast.
        if (!std::isfinite(k) || std::fabs(k) > 1e6)
            k = 0;
        // Screen y grows downward, so a larger gain is placed higher.
        mMarkY[i] = static_cast<int32_t>(inSize.bottom - k - kMargin);
    }
}

const char* DBLabel::MarkText(int inIndex)
{
    // An index outside the table gives an empty string instead of reading past the marks.
    return inIndex >= 0 && inIndex < kNumMarks ? kMarks[inIndex].mText : "";
}

bool DBLabel::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "DBLabel") == 0) || CControl::isTypeOf(inName);
}

CBaseObject* DBLabel::newCopy() const
{
    return new DBLabel(*this);
}

void DBLabel::draw(CDrawContext* inContext)
{
    inContext->setFrameColor(mBackColour);
    inContext->setFillColor(mBackColour);
    inContext->drawRect(size, kDrawFilledAndStroked);
    inContext->setFont(kNormalFontVerySmall, 0, -1);
    inContext->setFontColor(mTextColour);
    for (int i = 0; i < kNumMarks; ++i)
        inContext->drawString(kMarks[i].mText,
                              CRect(size.left, mMarkY[i], size.right, mMarkY[i] + kBandHeight),
                              kCenterText, true);
    setDirty(false);
}
