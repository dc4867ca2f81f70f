// The decibel scale: where its figures stand and what it draws.
#include "DBLabel.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

namespace
{

TEST(DBLabel, FiguresStandWhereTheirGainsLie)
{
    const struct
    {
        CRect mSize;
        float mMaxGain;
        int mTops[DBLabel::kNumMarks];
    } cases[] = {
        // The window's scale: the figure 1 a little below top + margin.
        {CRect(28, 48, 52, 285), 1.2f, {73, 95, 114, 132, 147, 174, 218, 272}},
        // Maximum gain 1: 0 dB at top + margin, 1 dB above it, in the margin.
        {CRect(28, 48, 52, 285), 1.0f, {32, 58, 82, 103, 122, 153, 207, 272}},
        // No room between the margins: every figure at bottom - margin.
        {CRect(0, 0, 20, 20), 1.2f, {10, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const auto& c : cases)
    {
        DBLabel scale(c.mSize, kBlackCColor, kGreyCColor, c.mMaxGain);
        for (int i = 0; i < DBLabel::kNumMarks; ++i)
            EXPECT_EQ(scale.MarkTop(i), c.mTops[i]) << "mark " << DBLabel::MarkText(i);
    }
}

TEST(DBLabel, DrawsEachFigureInItsBandOnItsBackground)
{
    const CRect size(28, 48, 52, 285);
    CFrame* frame = new CFrame(CRect(0, 0, 80, 300), nullptr, nullptr);
    DBLabel* scale = new DBLabel(size, MakeCColor(0, 0, 60), kGreyCColor, 1.2f);
    frame->addView(scale);
    frame->updateNow();
    CDrawContext* picture = frame->getPicture();
    // The whole rectangle in the back colour but for the figures' ink.
    EXPECT_EQ(PixelAt(picture, 29, 49), MakeCColor(0, 0, 60));
    EXPECT_EQ(PixelAt(picture, 51, 284), MakeCColor(0, 0, 60));
    for (int i = 0; i < DBLabel::kNumMarks; ++i)
    {
        const CRect band(size.left, scale->MarkTop(i), size.right, scale->MarkTop(i) + 10);
        const CRect ink = InkBox(picture, band, MakeCColor(0, 0, 60));
        EXPECT_FALSE(ink.isEmpty()) << DBLabel::MarkText(i);
        // Centred across the scale.
        EXPECT_NEAR((ink.left + ink.right) / 2, (size.left + size.right) / 2, 1.5)
            << DBLabel::MarkText(i);
    }
    // Nothing drawn between "-10" and "-oo".
    EXPECT_TRUE(InkBox(picture, CRect(28, 230, 52, 270), MakeCColor(0, 0, 60)).isEmpty());
    EXPECT_TRUE(scale->isTypeOf("DBLabel"));
    EXPECT_TRUE(scale->isTypeOf("CControl"));
    // A press on the scale is left to the views below.
    EXPECT_EQ(frame->onMouseDown(CPoint(40, 100), kLButton), kMouseEventNotHandled);
    DBLabel* copy = static_cast<DBLabel*>(scale->newCopy());
    EXPECT_EQ(copy->MarkTop(7), 272);
    copy->forget();
    frame->forget();
}

} // namespace
