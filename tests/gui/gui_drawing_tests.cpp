// Pixel checks of the drawing primitives the widgets use, on off-screen
// contexts (no display needed).
#include "PixelProbe.h"
#include "vstgui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// kRed is opaque red. kClear has every channel at zero, which is what each pixel of a new context
// holds according to the first test, so it serves as the "nothing drawn" colour.
const CColor kRed = MakeCColor(255, 0, 0);
const CColor kClear = MakeCColor(0, 0, 0, 0);

// Each test gets its own 40 x 40 off-screen context. SetUp opens it with beginDraw, and TearDown
// closes it with endDraw and then forget. No drawing state or pixels carry over from one test to
// the next.
class Canvas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mContext = COffscreenContext::create(nullptr, 40, 40);
        ASSERT_NE(mContext, nullptr);
        mContext->beginDraw();
    }
    void TearDown() override
    {
        mContext->endDraw();
        mContext->forget();
    }
    cairo_surface_t* surface() { return mContext->getSurface(); }
    // Gives the box of all pixels that differ from kClear, with right and bottom exclusive. For
    // example, the single pixel at (7, 9) gives (7, 9, 8, 10).
    CRect ink() { return InkBox(surface(), kClear); }

    COffscreenContext* mContext = nullptr;
};

TEST_F(Canvas, NewContextIsTransparentWithOnePixelSolidAliasedLines)
{
    EXPECT_EQ(CountPixels(surface(), kClear), 40 * 40);
    EXPECT_EQ(mContext->getLineWidth(), 1);
    EXPECT_EQ(mContext->getLineStyle(), kLineSolid);
    EXPECT_EQ(mContext->getDrawMode(), kAliasing);
}

TEST_F(Canvas, FilledRectangleCoversLeftTopUpToRightBottomExclusive)
{
    mContext->setFillColor(kRed);
    // The rectangle (2, 3, 7, 9) fills columns 2 to 6 and rows 3 to 8. That is 5 x 6 = 30 pixels.
    mContext->drawRect(CRect(2, 3, 7, 9), kDrawFilled);
    EXPECT_EQ(ink(), CRect(2, 3, 7, 9));
    EXPECT_EQ(CountPixels(surface(), kRed), 5 * 6);
}

TEST_F(Canvas, StrokedRectangleDrawsItsOutermostPixels)
{
    mContext->setFrameColor(kRed);
    // drawRect normalises the swapped corners to (2, 2, 8, 8). The stroke lights columns 2 to 7
    // and rows 2 to 7, which is the ring of a 6 x 6 square: 36 - 16 = 20 pixels, shown as 6 * 4 -
    // 4.
    mContext->drawRect(CRect(8, 2, 2, 8)); // given the wrong way round
    EXPECT_EQ(ink(), CRect(2, 2, 8, 8));
    EXPECT_EQ(CountPixels(surface(), kRed), 6 * 4 - 4);
    EXPECT_EQ(PixelAt(mContext, 4, 4), kClear);
}

TEST_F(Canvas, FilledAndStrokedRectangleUsesBothColours)
{
    mContext->setFillColor(kRed);
    mContext->setFrameColor(kWhiteCColor);
    // The frame is drawn over the fill. The border pixels (0, 0) and (4, 4) take the frame colour,
    // and only the interior (2, 2) shows the fill.
    mContext->drawRect(CRect(0, 0, 5, 5), kDrawFilledAndStroked);
    EXPECT_EQ(PixelAt(mContext, 0, 0), kWhiteCColor);
    EXPECT_EQ(PixelAt(mContext, 4, 4), kWhiteCColor);
    EXPECT_EQ(PixelAt(mContext, 2, 2), kRed);
}

struct LineCase
{
    CPoint from, to;
    // The expected number of lit pixels, counting both end points.
    int pixels;
};

TEST_F(Canvas, OnePixelLinesLightBothEndsWithoutAntiAliasing)
{
    // The counts include both ends. The horizontal line lights x = 1 to 9, which is 9 pixels. The
    // vertical line lights y = 1 to 10, which is 10. The diagonal takes 6 steps from x = 3 to 8.
    const LineCase cases[] = {
        {{1, 5}, {9, 5}, 9},     // horizontal
        {{20, 1}, {20, 10}, 10}, // vertical
        {{3, 20}, {8, 25}, 6},   // diagonal
        {{30, 30}, {30, 30}, 0}, // no length, nothing drawn
    };
    for (const LineCase& c : cases)
    {
        mContext->setFrameColor(kRed);
        mContext->moveTo(c.from);
        mContext->lineTo(c.to);
        if (c.pixels > 0)
        {
            EXPECT_EQ(PixelAt(mContext, int(c.from.x), int(c.from.y)), kRed);
            EXPECT_EQ(PixelAt(mContext, int(c.to.x), int(c.to.y)), kRed);
        }
        EXPECT_EQ(CountPixels(surface(), kRed), c.pixels) << c.from.x << "," << c.from.y;
        // Red plus clear must add up to all 1600 pixels. Any partly covered, anti-aliased pixel
        // would fall into neither count and break the sum.
        EXPECT_EQ(CountPixels(surface(), kRed) + CountPixels(surface(), kClear), 40 * 40)
            << "only solid pixels";
        mContext->setFillColor(kClear);
        // With OVER, a transparent fill would blend into the red and leave it as it is. SOURCE
        // replaces the pixels, so the canvas is wiped for the next case. OVER is restored
        // afterwards so the next line blends normally.
        cairo_set_operator(mContext->getCairo(), CAIRO_OPERATOR_SOURCE);
        mContext->drawRect(CRect(0, 0, 40, 40), kDrawFilled);
        cairo_set_operator(mContext->getCairo(), CAIRO_OPERATOR_OVER);
    }
}

TEST_F(Canvas, LineToMovesThePenSoLinesJoin)
{
    mContext->setFrameColor(kRed);
    mContext->moveTo(CPoint(20, 10));
    mContext->lineTo(CPoint(20, 20));
    mContext->lineTo(CPoint(30, 20));
    // Each lineTo leaves the pen at its end point, so the two segments share (20, 20). The
    // vertical segment covers rows 10 to 20, which is 11 pixels. The horizontal one adds columns
    // 21 to 30, which is 10 more.
    EXPECT_EQ(mContext->getPenPosition(), CPoint(30, 20));
    EXPECT_EQ(ink(), CRect(20, 10, 31, 21));
    EXPECT_EQ(CountPixels(surface(), kRed), 11 + 10);
}

TEST_F(Canvas, FilledEllipseStaysInsideItsRectangle)
{
    mContext->setFillColor(kWhiteCColor);
    // The box is 12 x 12, so the radius is 6 and the ideal area is pi * 36, about 113 pixels. The
    // tolerance of 12 allows for rounding along the edge.
    mContext->drawEllipse(CRect(4, 6, 16, 18), kDrawFilled);
    EXPECT_EQ(ink(), CRect(4, 6, 16, 18));
    EXPECT_EQ(PixelAt(mContext, 10, 12), kWhiteCColor);
    EXPECT_EQ(PixelAt(mContext, 4, 6), kClear); // corners stay empty
    EXPECT_EQ(PixelAt(mContext, 15, 17), kClear);
    int disc = CountPixels(surface(), kWhiteCColor);
    EXPECT_NEAR(disc, 3.14159 * 36, 12);
}

TEST_F(Canvas, StrokedEllipseLeavesItsInsideEmpty)
{
    mContext->setFrameColor(kRed);
    // In a 21 x 21 box the ring touches column 20 and row 20. That makes the ink box end at 21.
    mContext->drawEllipse(CRect(0, 0, 21, 21));
    EXPECT_EQ(ink(), CRect(0, 0, 21, 21));
    EXPECT_EQ(PixelAt(mContext, 10, 10), kClear);
    EXPECT_EQ(PixelAt(mContext, 10, 0), kRed);
    EXPECT_EQ(PixelAt(mContext, 20, 10), kRed);
}

TEST_F(Canvas, StrokedArcRunsClockwiseFromTheRight)
{
    mContext->setFrameColor(kRed);
    // Angles grow clockwise in y-down coordinates. So 0 to 90 degrees covers only the lower-right
    // quarter, with its centre near (10, 10). Left and top therefore stay at 9 or more, while
    // right and bottom reach the box edge.
    mContext->drawArc(CRect(0, 0, 21, 21), 0, 90); // right to bottom
    CRect box = ink();
    EXPECT_GE(box.left, 9);
    EXPECT_GE(box.top, 9);
    EXPECT_EQ(box.right, 21);
    EXPECT_EQ(box.bottom, 21);
}

TEST_F(Canvas, ThickLinePolygonIsFilledAndFramed)
{
    // The corners a thick line of half width 1 from (5, 5) to (15, 5) uses.
    const CPoint corners[] = {{5, 6}, {5, 4}, {15, 4}, {15, 6}};
    mContext->setFillColor(kRed);
    mContext->setFrameColor(kRed);
    // The fill and the stroke of the strip from (5, 4) to (15, 6) together light columns 5 to 15
    // and rows 4 to 6. That is 11 x 3 = 33 pixels.
    mContext->drawPolygon(corners, 4, kDrawFilledAndStroked);
    EXPECT_EQ(ink(), CRect(5, 4, 16, 7));
    EXPECT_EQ(CountPixels(surface(), kRed), 11 * 3);
}

TEST_F(Canvas, StrokedPolygonIsClosed)
{
    const CPoint corners[] = {{2, 2}, {12, 2}, {12, 12}};
    mContext->setFrameColor(kRed);
    mContext->drawPolygon(corners, 3);
    // Only the implicit closing edge from (12, 12) back to (2, 2) passes through (7, 7). The point
    // (10, 5) lies inside the triangle, but nothing fills it.
    EXPECT_EQ(PixelAt(mContext, 7, 7), kRed); // on the closing diagonal
    EXPECT_EQ(PixelAt(mContext, 10, 5), kClear);
}

TEST_F(Canvas, FilledPathKeepsAnOppositelyWoundHoleEmpty)
{
    // A knob face: an arc over the top from 45 to -225 degrees, not
    // clockwise, and the triangle between its ends and the centre, wound
    // the other way, which stays empty under the non-zero rule.
    const CRect box(0, 0, 40, 40);
    const CPoint c(20, 20);
    // d is about 14.14. That puts p1 at about (5.86, 34.14) and p2 at about (34.14, 34.14), which
    // are the arc's end points at 135 and 45 degrees on the radius-20 circle.
    const double d = 20 * std::sqrt(0.5);
    const CPoint p1(c.x - d, c.y + d), p2(c.x + d, c.y + d);
    CGraphicsPath* path = mContext->createGraphicsPath();
    path->addArc(box, 45, -225, false);
    path->beginSubpath(p1);
    path->addLine(c);
    path->addLine(p2);
    path->closeSubpath();
    mContext->setFillColor(kRed);
    mContext->drawGraphicsPath(path, CDrawContext::kPathFilled);
    path->forget();
    EXPECT_EQ(PixelAt(mContext, 20, 5), kRed);    // top of the disc
    EXPECT_EQ(PixelAt(mContext, 5, 20), kRed);    // left
    EXPECT_EQ(PixelAt(mContext, 35, 20), kRed);   // right
    EXPECT_EQ(PixelAt(mContext, 20, 24), kClear); // inside the triangle
    // The point (20, 36) lies below the chord from p1 to p2 at y of about 34.14. Neither the arc's
    // region nor the triangle covers it.
    EXPECT_EQ(PixelAt(mContext, 20, 36), kClear); // the open lower quarter
    // The edge of the triangle from the centre to p1 passes y = 32 at x = 8. The point (8, 28)
    // lies above that edge, which is outside the triangle, yet only about 14.4 from the centre,
    // which is inside the disc.
    EXPECT_EQ(PixelAt(mContext, 8, 28), kRed);    // lower left, outside the sector
}

TEST_F(Canvas, EvenOddFillAlsoLeavesANestedSubpathEmpty)
{
    CGraphicsPath* path = mContext->createGraphicsPath();
    path->addRect(CRect(0, 0, 30, 30));
    // Under even-odd, the inner square is covered twice, so it stays empty whichever way either
    // rectangle is wound.
    path->addRect(CRect(10, 10, 20, 20));
    mContext->setFillColor(kRed);
    mContext->drawGraphicsPath(path, CDrawContext::kPathFilledEvenOdd);
    path->forget();
    EXPECT_EQ(PixelAt(mContext, 5, 5), kRed);
    EXPECT_EQ(PixelAt(mContext, 15, 15), kClear);
}

TEST_F(Canvas, StrokedPathIsAPolylineInTheFrameColour)
{
    CGraphicsPath* path = mContext->createGraphicsPath();
    path->beginSubpath(CPoint(5, 30));
    path->addLine(CPoint(5, 5));
    path->addLine(CPoint(25, 5));
    mContext->setFrameColor(kGreenCColor);
    mContext->drawGraphicsPath(path, CDrawContext::kPathStroked);
    path->forget();
    // The stroke covers x = 5 to 25 and y = 5 to 30, so the exclusive box ends at (26, 31).
    EXPECT_EQ(ink(), CRect(5, 5, 26, 31));
    EXPECT_EQ(PixelAt(mContext, 5, 30), kGreenCColor);
    EXPECT_EQ(PixelAt(mContext, 15, 15), kClear); // not filled
}

TEST_F(Canvas, PointSetsOnePixel)
{
    // drawPoint takes its colour as an argument rather than from the fill or frame colour.
    mContext->drawPoint(CPoint(7, 9), kRed);
    EXPECT_EQ(ink(), CRect(7, 9, 8, 10));
}

// NaN coordinates, a rectangle with no area, a NaN pen position, an odd byte string, a NaN line
// width and a singular transform are each fed in turn. The context must stay usable after all of
// them.
TEST_F(Canvas, UnusableInputIsIgnoredAndDrawingGoesOn)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    mContext->setFillColor(kRed);
    mContext->drawRect(CRect(nan, 0, 10, 10), kDrawFilled);
    mContext->drawEllipse(CRect(0, 0, 0, 10), kDrawFilled); // no area
    mContext->moveTo(CPoint(0, nan));
    mContext->lineTo(CPoint(5, 5));
    mContext->drawString("\xff\xfe bad \xc3", CRect(0, 0, 40, 20));
    mContext->setLineWidth(nan);
    // The NaN width is not taken, so the default of 1 remains.
    EXPECT_EQ(mContext->getLineWidth(), 1);
    CGraphicsTransform singular;
    // Zeroing both scale entries collapses every point of the path to a line or a point.
    singular.m11 = singular.m22 = 0;
    CGraphicsPath* path = mContext->createGraphicsPath();
    path->addRect(CRect(0, 0, 5, 5));
    mContext->drawGraphicsPath(path, CDrawContext::kPathFilled, &singular);
    path->forget();
    // The cairo context must not have entered an error state. Once in an error state, cairo
    // ignores later drawing.
    EXPECT_EQ(cairo_status(mContext->getCairo()), CAIRO_STATUS_SUCCESS);
    cairo_set_operator(mContext->getCairo(), CAIRO_OPERATOR_SOURCE);
    // SOURCE writes red over whatever the earlier calls left behind. A full count of 1600 red
    // pixels proves that drawing still works.
    mContext->drawRect(CRect(0, 0, 40, 40), kDrawFilled);
    EXPECT_EQ(CountPixels(surface(), kRed), 40 * 40);
}

class TextInRect : public ::testing::TestWithParam<CHoriTxtAlign>
{
};

TEST_P(TextInRect, IsAlignedAndVerticallyCentred)
{
    // This test makes its own 120 x 30 context rather than using the Canvas fixture.
    COffscreenContext* context = COffscreenContext::create(nullptr, 120, 30);
    context->setFillColor(kBlackCColor);
    // On a black background, InkBox with kBlackCColor finds exactly the pixels the text touched.
    context->drawRect(CRect(0, 0, 120, 30), kDrawFilled);
    context->setFont(kNormalFont);
    context->setFontColor(kWhiteCColor);
    const CRect band(10, 5, 110, 25);
    context->drawString("HELP", band, GetParam(), true);
    CRect box = InkBox(context->getSurface(), kBlackCColor);
    ASSERT_FALSE(box.isEmpty());
    double width = context->getStringWidth("HELP");
    // The ink width is compared with the advance width, with a little slack for glyph side
    // bearings.
    EXPECT_NEAR(box.getWidth(), width, 3);
    switch (GetParam())
    {
    case kLeftText:
        EXPECT_NEAR(box.left, band.left, 2);
        break;
    case kCenterText:
        // The band's centre is (10 + 110) / 2 = 60. The text's ink must be centred within 1.5
        // pixels of it.
        EXPECT_NEAR((box.left + box.right) / 2, (band.left + band.right) / 2, 1.5);
        break;
    case kRightText:
        EXPECT_NEAR(box.right, band.right, 2);
        break;
    }
    // Capitals sit in the middle of the band.
    EXPECT_NEAR((box.top + box.bottom) / 2, (band.top + band.bottom) / 2, 1.5);
    context->forget();
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextInRect,
                         ::testing::Values(kLeftText, kCenterText, kRightText));

TEST(Text, ArialLaysOutWithLiberationSansMetrics)
{
    COffscreenContext* context = COffscreenContext::create(nullptr, 10, 10);
    context->setFont(kNormalFont);
    // Liberation Sans has Arial's advance widths: H 1479, E 1366, L 1139 and
    // P 1366 of 2048 units, so "HELP" at 12 px is 31.35 px wide.
    EXPECT_NEAR(context->getStringWidth("HELP"), 31.35, 0.1);
    // At twice the size, the width doubles to 62.70.
    CFontDesc big("Arial", 24);
    context->setFont(&big);
    EXPECT_NEAR(context->getStringWidth("HELP"), 62.70, 0.1);
    context->setFont(kNormalFont, 24); // the size given overrides the font's
    EXPECT_NEAR(context->getStringWidth("HELP"), 62.70, 0.1);
    context->forget();
}

TEST(Text, WithoutAntiAliasingUsesOnlyTheFontColour)
{
    COffscreenContext* context = COffscreenContext::create(nullptr, 60, 20);
    context->setFontColor(kWhiteCColor);
    // false turns off anti-aliasing, so every glyph pixel is either fully white or left clear.
    context->drawString("Alias", CRect(0, 0, 60, 20), kLeftText, false);
    int white = CountPixels(context->getSurface(), kWhiteCColor);
    int clear = CountPixels(context->getSurface(), kClear);
    // More than 20 white pixels rules out the case where nothing was drawn and the sum trivially
    // equals 1200.
    EXPECT_GT(white, 20);
    EXPECT_EQ(white + clear, 60 * 20);
    context->forget();
}

// Pictures reuses the 40 x 40 Canvas context and adds a helper that builds a test picture.
class Pictures : public Canvas
{
protected:
    // A 4 x 4 picture: red top-left quadrant, green top-right, blue
    // bottom-left, white bottom-right.
    CBitmap* makeQuadrants()
    {
        CBitmap* bitmap = new CBitmap(4, 4);
        cairo_t* cr = cairo_create(bitmap->getSurface());
        const double colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
        for (int q = 0; q < 4; ++q)
        {
            cairo_set_source_rgb(cr, colours[q][0], colours[q][1], colours[q][2]);
            // For q = 0 to 3, column = q % 2 and row = q / 2 place each 2 x 2 square. So q = 3
            // lands at (2, 2), which is white.
            const int column = q % 2, row = q / 2;
            cairo_rectangle(cr, column * 2, row * 2, 2, 2);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        cairo_surface_mark_dirty(bitmap->getSurface());
        return bitmap;
    }
};

TEST_F(Pictures, BitmapDrawsFromItsOffsetIntoTheRectangleOnly)
{
    CBitmap* bitmap = makeQuadrants();
    // Offset (2, 2) starts inside the white quadrant. The 2 x 2 destination therefore shows only
    // white, and nothing lands outside it.
    bitmap->draw(mContext, CRect(10, 10, 12, 12), CPoint(2, 2));
    EXPECT_EQ(ink(), CRect(10, 10, 12, 12));
    EXPECT_EQ(PixelAt(mContext, 10, 10), kWhiteCColor);
    // Without an offset, the 4 x 4 picture fills only columns and rows 20 to 23 of the 10 x 10
    // rectangle. Column 23 is the green quadrant, and (24, 24) gets nothing.
    bitmap->draw(mContext, CRect(20, 20, 30, 30));
    EXPECT_EQ(PixelAt(mContext, 20, 20), kRed);
    EXPECT_EQ(PixelAt(mContext, 23, 20), kGreenCColor);
    EXPECT_EQ(PixelAt(mContext, 20, 23), kBlueCColor);
    EXPECT_EQ(PixelAt(mContext, 24, 24), kClear); // beyond the picture
    bitmap->forget();
}

TEST_F(Pictures, BitmapAlphaBlendsOverWhatLiesBelow)
{
    CBitmap* bitmap = makeQuadrants();
    mContext->setFillColor(kBlackCColor);
    mContext->drawRect(CRect(0, 0, 40, 40), kDrawFilled);
    // Red at alpha 0.5 over opaque black gives red 255 * 0.5, about 128. Alpha stays 255 because
    // what lies below is opaque.
    bitmap->draw(mContext, CRect(0, 0, 2, 2), CPoint(0, 0), 0.5f);
    CColor half = PixelAt(mContext, 0, 0);
    EXPECT_NEAR(half.red, 128, 2);
    EXPECT_EQ(half.green, 0);
    EXPECT_EQ(half.alpha, 255);
    bitmap->forget();
}

TEST_F(Pictures, OffscreenCopyKeepsTransparencyAndHonoursTheSourceOffset)
{
    // The marker is a white disc on a transparent 12 x 12 surface, so its corners keep alpha 0.
    COffscreenContext* marker = COffscreenContext::create(nullptr, 12, 12);
    marker->beginDraw();
    marker->setFillColor(kWhiteCColor);
    marker->drawEllipse(CRect(0, 0, 12, 12), kDrawFilled);
    marker->endDraw();
    mContext->setFillColor(kRed);
    mContext->drawRect(CRect(0, 0, 40, 40), kDrawFilled);
    // The marker lands on (10, 10) to (22, 22). The centre (16, 16) turns white, while the right
    // edge at x = 22 is exclusive and stays red.
    marker->copyFrom(mContext, CRect(10, 10, 22, 22));
    EXPECT_EQ(PixelAt(mContext, 16, 16), kWhiteCColor);
    EXPECT_EQ(PixelAt(mContext, 10, 10), kRed); // a transparent corner
    EXPECT_EQ(PixelAt(mContext, 22, 16), kRed); // outside the destination
    // From offset (6, 0): the disc's right half lands at the left edge.
    marker->copyFrom(mContext, CRect(30, 0, 36, 12), CPoint(6, 0));
    // Marker columns 6 to 11 land at x = 30 to 35. (30, 6) is the disc's centre column, which is
    // white. (35, 0) is the marker's transparent corner at (11, 0), so the red shows through.
    EXPECT_EQ(PixelAt(mContext, 30, 6), kWhiteCColor);
    EXPECT_EQ(PixelAt(mContext, 35, 0), kRed);
    marker->forget();
}

TEST(Offscreen, SizesOutsideTheUsableRangeAreLimited)
{
    // A zero width and a negative height still give a context, with width 0. Drawing into it must
    // not fail.
    COffscreenContext* empty = COffscreenContext::create(nullptr, 0, -5);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getWidth(), 0);
    empty->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
    empty->forget();
    COffscreenContext* odd = COffscreenContext::create(nullptr, 86.5, std::nan(""));
    ASSERT_NE(odd, nullptr);
    // 86.5 comes out as 87, and a NaN height comes out as 0.
    EXPECT_EQ(odd->getWidth(), 87);
    EXPECT_EQ(odd->getHeight(), 0);
    odd->forget();
}

} // namespace
