// What the help and about overlay draws and asks to be redrawn: only its
// tab while closed, each page's arrows, fonts, line pitch and centring, and
// pictures of both pages for review.
#include "HelpTestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

TEST_F(HelpTest, ClosedItDrawsOnlyItsTabAndLeavesTheWindowToShowThrough)
{
    HelpWindow window(36, 24, 454);
    CDrawContext* picture = window.Picture();
    EXPECT_EQ(PixelAt(picture, 300, 300), kBackdrop);
    EXPECT_EQ(PixelAt(picture, 50, 120), kControlColour);
    EXPECT_EQ(PixelAt(picture, static_cast<int>(kTabLeft) - 1, 10), kBackdrop);
    EXPECT_EQ(PixelAt(picture, static_cast<int>(kTabLeft) + 1, 1), kBlackCColor);
    // Only the tab differs from the backdrop and the controls.
    CRect aboveControls(0, 0, kWidth, 100);
    EXPECT_EQ(InkBox(picture, aboveControls, kBackdrop), CRect(kTabLeft, 0, kWidth, 20));
    // Both words are written on the tab, inside their buttons.
    EXPECT_FALSE(
        InkBox(picture, CRect(kTabLeft + 1, 1, kTabLeft + 48, 19), kBlackCColor).isEmpty());
    EXPECT_FALSE(InkBox(picture, CRect(kTabLeft + 51, 1, kWidth - 1, 19), kBlackCColor).isEmpty());
}

TEST_F(HelpTest, ClosedOnlyTheTabsAreaNeedsRedrawingOpenTheWholePageDoes)
{
    HelpWindow window(36, 24, 454);
    HelpProbe* help = window.mHelp;
    struct Case
    {
        CRect update;
        bool closed;
        bool open;
    };
    const Case cases[] = {
        {CRect(0, 100, 50, 150), false, true},
        {CRect(kTabLeft - 50, 20, kTabLeft, 40), true, true},  // touches the tab's corner
        {CRect(kTabLeft - 50, 21, kTabLeft, 40), false, true}, // one pixel below it
        {CRect(kTabLeft - 50, 0, kTabLeft - 1, 10), false, true},
        {CRect(kTabLeft + 10, 5, kTabLeft + 20, 15), true, true},
        {CRect(0, 454, 10, 470), false, true}, // touches the page's bottom edge
        {CRect(0, 455, 10, 470), false, false},
        {CRect(kWidth + 1, 0, kWidth + 20, 20), false, false},
    };
    auto expectUpdates = [&](bool Case::*inWanted)
    {
        for (const Case& c : cases)
            EXPECT_EQ(help->checkUpdate(c.update), c.*inWanted)
                << c.update.left << " " << c.update.top << " " << c.update.right << " "
                << c.update.bottom;
    };
    expectUpdates(&Case::closed);

    // The frame asks before it draws: closed, an area away from the tab
    // leaves the overlay alone, one that touches the tab has it drawn.
    window.Picture();
    help->mDraws = 0;
    window.mFrame->invalidateArea(CRect(0, 100, 50, 150));
    window.Picture();
    EXPECT_EQ(help->mDraws, 0);
    window.mFrame->invalidateArea(CRect(kTabLeft - 50, 10, kTabLeft + 1, 40));
    window.Picture();
    EXPECT_EQ(help->mDraws, 1);

    window.Move(kTabLeft + 25, 10);
    window.Click(kTabLeft + 25, 10);
    ASSERT_TRUE(help->IsOpen());
    expectUpdates(&Case::open);

    window.Picture();
    help->mDraws = 0;
    window.mFrame->invalidateArea(CRect(0, 100, 50, 150));
    window.Picture();
    EXPECT_EQ(help->mDraws, 1);
}

// The smallest rectangle within inArea holding every pixel of inColour.
CRect ColourBox(CDrawContext* inContext, const CRect& inArea, const CColor& inColour)
{
    int left = static_cast<int>(inArea.right), top = static_cast<int>(inArea.bottom);
    int right = static_cast<int>(inArea.left), bottom = static_cast<int>(inArea.top);
    for (int y = static_cast<int>(inArea.top); y < inArea.bottom; ++y)
        for (int x = static_cast<int>(inArea.left); x < inArea.right; ++x)
            if (PixelAt(inContext, x, y) == inColour)
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    if (right <= left)
        return CRect();
    return CRect(left, top, right, bottom);
}

TEST_F(HelpTest, TheHelpPageKeepsItsOwnArrowsPitchAndFontWhateverTheAboutPageUses)
{
    // Two windows with the same help texts: one whose about page has the
    // help page's 16-pixel pitch and 14-point font, one with others (and a
    // taller page, which moves its button out of the way of the lines).
    HelpWindow plain(36, 24, 454);
    HelpWindow other(36, 24, 600, 24, kNormalFontSmall);
    for (HelpWindow* window : {&plain, &other})
    {
        window->Move(kTabLeft + 25, 10);
        window->Click(kTabLeft + 25, 10);
        window->Move(300, 440); // off the tab: no zone is framed
        ASSERT_TRUE(window->mHelp->IsOpen());
    }

    // The help page does not depend on the about page's line height or font.
    CDrawContext* first = plain.Picture();
    CDrawContext* second = other.Picture();
    int differing = 0;
    for (int y = 0; y < 454; ++y)
        for (int x = 0; x < static_cast<int>(kWidth); ++x)
            if (PixelAt(first, x, y) != PixelAt(second, x, y))
                ++differing;
    EXPECT_EQ(differing, 0);

    // Down arrows on the left third run from 3 to 13 and from 7 to 17, up
    // arrows on the right third from 17 to 7 and from 14 to 4; each head
    // reaches 5 pixels back from the tip, to both sides.
    const CRect down = ColourBox(first, CRect(kTabLeft, 0, kTabLeft + 33, 20), kWhiteCColor);
    EXPECT_EQ(down.top, 3);
    EXPECT_EQ(down.bottom, 18);
    EXPECT_NEAR(down.getWidth(), 11, 1);
    const CRect up = ColourBox(first, CRect(kWidth - 33, 0, kWidth, 20), kWhiteCColor);
    EXPECT_EQ(up.top, 4);
    EXPECT_EQ(up.bottom, 18);
    EXPECT_NEAR(up.getWidth(), 11, 1);

    // The about page spaces its lines by its own line height, the first one
    // a line height below 45: eleven bands of 24 pixels from 69 to 333.
    other.Move(kTabLeft + 50, 10);
    other.Click(kTabLeft + 50, 10);
    other.Move(kTabLeft + 75, 10);
    other.Click(kTabLeft + 75, 10);
    other.Move(300, 560);
    ASSERT_TRUE(other.mHelp->ShowingAbout());
    CDrawContext* about = other.Picture();
    const CRect lines = InkBox(about, CRect(12, 45, kWidth, other.mLinkRect.top), kBlackCColor);
    EXPECT_GE(lines.top, 69);
    EXPECT_LE(lines.bottom, 333);
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(
            InkBox(about, CRect(12, 69 + 24 * i, kWidth, 93 + 24 * i), kBlackCColor).isEmpty())
            << "about line " << i;

    // And draws them in its own font: 11 points are smaller than 14.
    plain.Move(kTabLeft + 50, 10);
    plain.Click(kTabLeft + 50, 10);
    plain.Move(kTabLeft + 75, 10);
    plain.Click(kTabLeft + 75, 10);
    plain.Move(300, 440);
    const CRect small = InkBox(other.Picture(), CRect(12, 69, kWidth, 93), kBlackCColor);
    const CRect large = InkBox(plain.Picture(), CRect(12, 61, kWidth, 77), kBlackCColor);
    EXPECT_LT(small.getWidth(), large.getWidth() - 5);
    EXPECT_LT(small.getHeight(), large.getHeight());
}

TEST_F(HelpTest, TitlesAndAboutLinesAreCentredTheHeadingSitsLeftInItsLargerFont)
{
    HelpWindow window(36, 24, 454);
    window.Move(kTabLeft + 25, 10);
    window.Click(kTabLeft + 25, 10);
    window.Move(300, 440);
    CDrawContext* picture = window.Picture();

    const CRect heading = InkBox(picture, CRect(0, 0, kTabLeft, 22), kBlackCColor);
    EXPECT_NEAR(heading.left, 12, 2);
    const CRect title = InkBox(picture, CRect(0, 22, kWidth, 45), kBlackCColor);
    EXPECT_NEAR(title.left, kWidth - title.right, 3);
    const CRect firstLine = InkBox(picture, CRect(12, 45, kWidth, 61), kBlackCColor);
    EXPECT_NEAR(firstLine.left, 12, 2);
    // "BrellixEffects" stands 13 pixels tall in 18 points, 10 in 14.
    EXPECT_GE(heading.getHeight(), 12);

    window.Move(kTabLeft + 50, 10);
    window.Click(kTabLeft + 50, 10);
    window.Move(kTabLeft + 75, 10);
    window.Click(kTabLeft + 75, 10);
    window.Move(300, 440);
    picture = window.Picture();
    const CRect aboutTitle = InkBox(picture, CRect(0, 22, kWidth, 45), kBlackCColor);
    EXPECT_NEAR(aboutTitle.left, kWidth - aboutTitle.right, 3);
    // About lines are centred between l + 12 and r.
    for (int i = 0; i < 11; ++i)
    {
        const CRect line =
            InkBox(picture, CRect(12, 61 + 16 * i, kWidth, 77 + 16 * i), kBlackCColor);
        EXPECT_NEAR(line.left - 12, kWidth - line.right, 3) << "about line " << i;
    }
}

// Pictures of both pages are left in the build folder for review; the checks
// here only make sure each part of a page is where it belongs.
TEST_F(HelpTest, BothPagesArePicturedForReview)
{
    HelpWindow window(36, 24, 454);
    window.Move(kTabLeft + 25, 10);
    window.Click(kTabLeft + 25, 10);
    window.Move(kTabLeft + 10, 10);
    window.Click(kTabLeft + 10, 10);
    window.Click(kTabLeft + 10, 10);
    CDrawContext* picture = window.Picture();
    SavePicture(picture, "help_page.png");

    // Heading, title and lines in magenta, arrows in white on the tab, the
    // hovered left third framed.
    EXPECT_GT(CountPixels(picture, CRect(12, 0, 200, 22), kMagentaCColor), 20);
    EXPECT_GT(CountPixels(picture, CRect(0, 22, kWidth, 45), kMagentaCColor), 20);
    EXPECT_GT(CountPixels(picture, CRect(12, 45, kWidth, 45 + 16 * 24), kMagentaCColor), 500);
    EXPECT_TRUE(InkBox(picture, CRect(0, 45 + 16 * 24 + 1, kWidth, 454), kBlackCColor).isEmpty());
    EXPECT_EQ(PixelAt(picture, static_cast<int>(kTabLeft), 10), kWhiteCColor);
    EXPECT_FALSE(
        InkBox(picture, CRect(kTabLeft + 35, 1, kTabLeft + 65, 19), kBlackCColor).isEmpty());

    window.Move(kTabLeft + 50, 10);
    window.Click(kTabLeft + 50, 10);
    window.Move(kTabLeft + 75, 10);
    window.Click(kTabLeft + 75, 10);
    const CPoint link = window.mLinkRect.getCenter();
    window.Move(link.x, link.y);
    picture = window.Picture();
    SavePicture(picture, "about_page.png");

    EXPECT_GT(CountPixels(picture, window.mLinkRect, kWhiteCColor), 40);
    // Eleven about lines of 16 pixels from y = 61.
    const CRect lines(12, 61, kWidth, 61 + 16 * 11);
    EXPECT_GT(CountPixels(picture, lines, kMagentaCColor), 200);
    EXPECT_TRUE(
        InkBox(picture, CRect(0, 61 + 16 * 11 + 2, kWidth, window.mLinkRect.top), kBlackCColor)
            .isEmpty());
}

} // namespace
