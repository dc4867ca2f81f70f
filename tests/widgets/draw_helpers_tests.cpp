// DrawThickLine's corners and pictures, and the arrows of DrawArrowWithHead
// and of the help overlay.
#include "DrawHelpers.h"
#include "Help.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
const CColor kTransparent = MakeCColor(0, 0, 0, 0);

struct CornerCase
{
    const char* name;
    CPoint from;
    CPoint to;
    int halfWidth;
    CPoint corners[4];
};

// Corners run from - offset, from + offset, to + offset, to - offset; the
// offset is the quarter-turned direction divided by the length, rounded away
// from zero.
const CornerCase kCornerCases[] = {
    {"horizontal", {0, 0}, {10, 0}, 1, {{0, 1}, {0, -1}, {10, -1}, {10, 1}}},
    // Raw offset (4, -3), adjusted (8, -7), divided by 5.
    {"three_four_five", {0, 0}, {3, 4}, 1, {{-1, 1}, {1, -1}, {4, 3}, {2, 5}}},
    // No length: the zero offset becomes (1, 1), a diagonal.
    {"single_point", {5, 5}, {5, 5}, 1, {{4, 4}, {6, 6}, {6, 6}, {4, 4}}},
    // A length of exactly 1 leaves the raw offset undivided.
    {"unit_length", {0, 0}, {1, 0}, 3, {{0, 3}, {0, -3}, {1, -3}, {1, 3}}},
    // -9 / 10 truncates to 0, 29 / 10 to 2.
    {"vertical_wide", {0, 0}, {0, 10}, 2, {{-2, 0}, {2, 0}, {2, 10}, {-2, 10}}},
    {"diagonal", {0, 0}, {7, 7}, 1, {{-1, 1}, {1, -1}, {8, 6}, {6, 8}}},
};

class ThickLineCornersTest : public testing::TestWithParam<CornerCase>
{
};

TEST_P(ThickLineCornersTest, MatchesTheWorkedExamples)
{
    const CornerCase& c = GetParam();
    CPoint corners[4];
    ThickLineCorners(c.from, c.to, c.halfWidth, corners);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(corners[i].x, c.corners[i].x) << "corner " << i;
        EXPECT_EQ(corners[i].y, c.corners[i].y) << "corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ThickLineCornersTest, testing::ValuesIn(kCornerCases),
                         [](const testing::TestParamInfo<CornerCase>& inInfo)
                         { return std::string(inInfo.param.name); });

TEST(DrawThickLineTest, FillsAndFramesTheQuadrilateralInTheColour)
{
    COffscreenContext* context = COffscreenContext::create(nullptr, 40, 40);
    ASSERT_NE(context, nullptr);
    context->beginDraw();
    DrawThickLine(context, CPoint(10, 20), CPoint(30, 20), 1, kRedCColor);
    context->endDraw();

    EXPECT_EQ(context->getFillColor(), kRedCColor);
    EXPECT_EQ(context->getFrameColor(), kRedCColor);
    // Corners (10, 21), (10, 19), (30, 19), (30, 21): rows 19 to 21, both
    // end columns included, and nothing else.
    EXPECT_EQ(InkBox(context, CRect(0, 0, 40, 40), kTransparent), CRect(10, 19, 31, 22));
    EXPECT_EQ(CountPixels(context, CRect(0, 0, 40, 40), kRedCColor), 21 * 3);
    context->forget();
}

TEST(DrawThickLineTest, ADegenerateLineStillDrawsItsDiagonal)
{
    COffscreenContext* context = COffscreenContext::create(nullptr, 20, 20);
    ASSERT_NE(context, nullptr);
    DrawThickLine(context, CPoint(10, 10), CPoint(10, 10), 1, kGreenCColor);
    // The collapsed quadrilateral runs from (9, 9) to (11, 11); the context
    // lights the pixels along it, never across it.
    EXPECT_EQ(PixelAt(context, 10, 10), kGreenCColor);
    EXPECT_EQ(PixelAt(context, 9, 11), kTransparent);
    EXPECT_EQ(PixelAt(context, 11, 9), kTransparent);
    const CRect ink = InkBox(context, CRect(0, 0, 20, 20), kTransparent);
    EXPECT_GE(ink.left, 9);
    EXPECT_GE(ink.top, 9);
    EXPECT_LE(ink.right, 12);
    EXPECT_LE(ink.bottom, 12);
    context->forget();
}

struct ArrowCase
{
    const char* name;
    CPoint from;
    int dx;
    int dy;
    int head;
    CPoint tips[2];
};

const ArrowCase kArrowCases[] = {
    // Straight down: strokes to (e.x + h, e.y - h) and (e.x - h, e.y - h).
    {"down", {20, 5}, 0, 10, 4, {{24, 11}, {16, 11}}},
    {"up", {20, 30}, 0, -10, 4, {{16, 24}, {24, 24}}},
    {"right", {5, 20}, 10, 0, 4, {{11, 16}, {11, 24}}},
    {"left", {30, 20}, -10, 0, 3, {{23, 23}, {23, 17}}},
};

class ArrowWithHeadTest : public testing::TestWithParam<ArrowCase>
{
};

TEST_P(ArrowWithHeadTest, DrawsTheShaftAndBothStrokesOfTheHead)
{
    const ArrowCase& c = GetParam();
    COffscreenContext* context = COffscreenContext::create(nullptr, 40, 40);
    ASSERT_NE(context, nullptr);
    context->setLineStyle(kLineOnOffDash);
    DrawArrowWithHead(context, c.from, c.dx, c.dy, kWhiteCColor, c.head);
    EXPECT_EQ(context->getLineStyle(), kLineSolid);

    const CPoint end(c.from.x + c.dx, c.from.y + c.dy);
    CRect expected(c.from.x, c.from.y, c.from.x + 1, c.from.y + 1);
    for (const CPoint& p : {end, c.tips[0], c.tips[1]})
    {
        EXPECT_EQ(PixelAt(context, static_cast<int>(p.x), static_cast<int>(p.y)), kWhiteCColor)
            << p.x << ", " << p.y;
        expected.unite(CRect(p.x, p.y, p.x + 1, p.y + 1));
    }
    EXPECT_EQ(PixelAt(context, static_cast<int>(c.from.x), static_cast<int>(c.from.y)),
              kWhiteCColor);
    EXPECT_EQ(InkBox(context, CRect(0, 0, 40, 40), kTransparent), expected);
    context->forget();
}

INSTANTIATE_TEST_SUITE_P(Directions, ArrowWithHeadTest, testing::ValuesIn(kArrowCases),
                         [](const testing::TestParamInfo<ArrowCase>& inInfo)
                         { return std::string(inInfo.param.name); });

TEST(HelpArrowTest, HeadStrokesAreHalfTheArrowLong)
{
    const char* const lines[] = {"only line", "EOF"};
    Help* help = new Help(CRect(0, 0, 200, 100), CRect(60, 60, 140, 78), nullptr, lines, lines,
                          "Help", "About", 1, 4, 16, kNormalFontBig);
    COffscreenContext* context = COffscreenContext::create(nullptr, 40, 40);
    ASSERT_NE(context, nullptr);

    // Length 10 down from (20, 5): head strokes of 5 to (25, 10) and (15, 10).
    help->DrawArrow(context, CPoint(20, 5), 0, 10, kWhiteCColor);
    EXPECT_EQ(InkBox(context, CRect(0, 0, 40, 40), kTransparent), CRect(15, 5, 26, 16));
    EXPECT_EQ(PixelAt(context, 25, 10), kWhiteCColor);
    EXPECT_EQ(PixelAt(context, 15, 10), kWhiteCColor);
    EXPECT_EQ(PixelAt(context, 20, 15), kWhiteCColor);

    context->forget();
    help->forget();
}
} // namespace
