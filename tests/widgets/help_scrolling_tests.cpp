// Scrolling the help page: the scroll bar's thumb follows the first line
// shown, and a help table without lines has nothing to scroll.
#include "HelpTestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// One row of the thumb table: the help table's size, lines per page and page height, then the
// thumb's expected length in pixels and the last first line that scrolling can reach.
struct ThumbCase
{
    const char* name;
    int numLines;
    int32_t linesPerPage;
    CCoord height;
    int thumb;
    int lastFirstLine;
    // Pairs of first line and thumb offset.
    std::vector<std::pair<int, int>> offsets;
};

// Takes HelpTest's set-up, so the support-site opener is recorded here too, and adds the ThumbCase
// parameter.
class HelpThumbTest : public HelpTest, public testing::WithParamInterface<ThumbCase>
{
};

TEST_P(HelpThumbTest, ThumbSizeAndOffsetFollowTheFirstLine)
{
    const ThumbCase& c = GetParam();
    HelpWindow window(c.numLines, c.linesPerPage, c.height);
    HelpProbe* help = window.mHelp;
    window.Move(kTabLeft + 25, 10);
    window.Click(kTabLeft + 25, 10);
    ASSERT_TRUE(help->IsOpen());
    EXPECT_EQ(help->NumHelpLines(), c.numLines);

    // Scrolls one line at a time in either direction, so the offsets may come in any order; the
    // ASSERT stops the case if clamping keeps a wanted first line out of reach.
    for (const auto& [firstLine, offset] : c.offsets)
    {
        while (help->FirstLine() < firstLine)
            help->Scroll(1);
        while (help->FirstLine() > firstLine)
            help->Scroll(-1);
        ASSERT_EQ(help->FirstLine(), firstLine);
        const PixelRun thumb = window.Thumb();
        EXPECT_TRUE(thumb.contiguous);
        // Offsets count from y = 45, where the lines begin under the heading and title.
        EXPECT_EQ(thumb.begin, 45 + offset) << "first line " << firstLine;
        EXPECT_EQ(thumb.end - thumb.begin, c.thumb) << "first line " << firstLine;
    }

    // Five more steps than there are lines is always enough to reach the end, where the first line
    // stays clamped: 36 - 24 = 12, 32 - 14 = 18, or 0 when every line fits.
    for (int i = 0; i < c.numLines + 5; ++i)
        help->Scroll(1);
    EXPECT_EQ(help->FirstLine(), c.lastFirstLine);
    // A zero step must leave the first line where it is.
    help->Scroll(0);
    EXPECT_EQ(help->FirstLine(), c.lastFirstLine);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HelpThumbTest,
    testing::Values(
        // 384 * 24 / 36 = 256; (384 - 256) * 12 / 12 = 128 at the end.
        ThumbCase{"lines36_page24", 36, 24, 454, 256, 12, {{0, 0}, {1, 10}, {6, 64}, {12, 128}}},
        // 224 * 14 / 32 = 98; (224 - 98) / 18 = 7 per line.
        ThumbCase{"lines32_page14", 32, 14, 284, 98, 18, {{0, 0}, {1, 7}, {9, 63}, {18, 126}}},
        // Lines that fit one page: the thumb fills the page and never moves.
        ThumbCase{"lines10_page24", 10, 24, 454, 384, 0, {{0, 0}}},
        ThumbCase{"lines24_page24", 24, 24, 454, 384, 0, {{0, 0}}}),
    [](const testing::TestParamInfo<ThumbCase>& inInfo) { return std::string(inInfo.param.name); });

// A null table and a table holding only its "EOF" end mark should both give zero lines.
TEST_F(HelpTest, AHelpTableWithoutLinesDrawsNoLinesAndNoScrollBar)
{
    for (bool nullTable : {false, true})
    {
        SCOPED_TRACE(nullTable);
        const char* const empty[] = {"EOF"};
        const char* const about[] = {"About line"};
        // The frame is built here rather than with HelpWindow, so that the table can be null.
        CFrame* frame = new CFrame(CRect(0, 0, kWidth, 284), nullptr, nullptr);
        ViewGroups groups(frame);
        HelpProbe* help = new HelpProbe(CRect(0, 0, kWidth, 284), CRect(200, 244, 400, 262),
                                        &groups, nullTable ? nullptr : empty, about, "Help",
                                        "About", 1, 14, 16, kNormalFontBig);
        frame->addView(help);
        EXPECT_EQ(help->NumHelpLines(), 0);
        // The click comes after a move, because clicks act on the zones of the last move.
        frame->onMouseMoved(CPoint(kTabLeft + 25, 10), 0);
        frame->onMouseDown(CPoint(kTabLeft + 25, 10), kLButton);
        frame->onMouseUp(CPoint(kTabLeft + 25, 10), 0);
        ASSERT_TRUE(help->IsOpen());
        help->Scroll(1);
        help->Scroll(-1);
        EXPECT_EQ(help->FirstLine(), 0);
        frame->updateNow();
        // Heading and title are there; below them the page stays black.
        EXPECT_FALSE(InkBox(frame->getPicture(), CRect(0, 0, kWidth, 45), kBlackCColor).isEmpty());
        EXPECT_TRUE(InkBox(frame->getPicture(), CRect(0, 45, kWidth, 284), kBlackCColor).isEmpty());
        // The frame is released before groups goes out of scope, the same order that HelpWindow's
        // destructor uses.
        frame->forget();
    }
}

} // namespace
