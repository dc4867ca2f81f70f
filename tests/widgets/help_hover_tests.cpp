// Hovering the help tab and the about page's support button: each hovered
// zone framed in white, what leaving the control clears, and a reopened
// about page that does not act on a hover of its last opening.
#include "HelpTestWindow.h"

#include <gtest/gtest.h>

namespace
{

TEST_F(HelpTest, EachHoveredZoneIsFramedInWhiteAndNoOther)
{
    // Row 0 of the tab carries only the top edges of the framed zones: the
    // closed tab's "HELP" button ends a pixel short of the middle, where
    // "About..." begins; the help page's thirds are a third of the tab wide;
    // on the about page the whole tab is framed.
    struct Case
    {
        const char* what;
        Page page;
        CCoord hoverX;
        int whiteBegin; // the white run of row 0, relative to the tab
        int whiteEnd;
    };
    const Case cases[] = {
        {"closed, HELP", kClosed, 25, 0, 49},
        {"closed, About...", kClosed, 75, 50, 100},
        {"closed, nothing", kClosed, -1, 0, 0},
        {"help page, down", kHelpPage, 10, 0, 33},
        {"help page, close", kHelpPage, 50, 33, 67},
        {"help page, up", kHelpPage, 90, 66, 100},
        {"help page, nothing", kHelpPage, -1, 0, 0},
        {"about page, close", kAboutPage, 50, 0, 100},
        {"about page, nothing", kAboutPage, -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HelpWindow window(36, 24, 454);
        window.Open(c.page);
        if (c.hoverX >= 0)
            window.Move(kTabLeft + c.hoverX, 10);
        else
            window.Move(300, 440);
        const PixelRun white = [&]
        {
            PixelRun run;
            CDrawContext* picture = window.Picture();
            for (int x = 0; x < 100; ++x)
                if (PixelAt(picture, static_cast<int>(kTabLeft) + x, 0) == kWhiteCColor)
                {
                    if (run.end == 0)
                        run.begin = x;
                    else if (run.end != x)
                        run.contiguous = false;
                    run.end = x + 1;
                }
            return run;
        }();
        EXPECT_TRUE(white.contiguous);
        if (c.whiteEnd == 0)
        {
            EXPECT_EQ(white.end, 0);
        }
        else
        {
            // Zone edges at thirds of the tab fall between pixels.
            const int slack = c.page == kHelpPage ? 1 : 0;
            EXPECT_NEAR(white.begin, c.whiteBegin, slack);
            EXPECT_NEAR(white.end, c.whiteEnd, slack);
        }
    }
}

TEST_F(HelpTest, LeavingTheControlClearsTheTabHoverButKeepsTheLinkHover)
{
    HelpWindow window(36, 24, 454);
    HelpProbe* help = window.mHelp;
    window.Move(kTabLeft + 25, 10);
    window.Picture();
    ASSERT_TRUE(help->HoverMain());
    ASSERT_FALSE(help->isDirty());
    window.mFrame->onMouseExited(CPoint(kWidth + 5, 10), 0);
    EXPECT_FALSE(help->HoverMain());
    EXPECT_TRUE(help->isDirty());
    // The tab is drawn without its frame again.
    EXPECT_EQ(PixelAt(window.Picture(), static_cast<int>(kTabLeft), 10), kBlackCColor);

    // On the about page the button's hover outlives the pointer's leaving.
    window.Move(kTabLeft + 75, 10);
    window.Click(kTabLeft + 75, 10);
    const CPoint link = window.mLinkRect.getCenter();
    window.Move(link.x, link.y);
    window.Picture();
    window.mFrame->onMouseExited(CPoint(kWidth + 5, 10), 0);
    EXPECT_TRUE(help->HoverLink());
    EXPECT_FALSE(help->isDirty());
}

TEST_F(HelpTest, AReopenedAboutPageDoesNotActOnTheOldLinkHover)
{
    HelpWindow window(36, 24, 454);
    HelpProbe* help = window.mHelp;
    const CPoint link = window.mLinkRect.getCenter();

    window.Move(kTabLeft + 75, 10);
    window.Click(kTabLeft + 75, 10);
    window.Move(link.x, link.y);
    window.Click(link.x, link.y);
    ASSERT_EQ(gSupportSiteOpened, 1);

    // Straight back to "About..." and a click where the button was, before
    // any move over the page: nothing happens.
    window.Move(kTabLeft + 75, 10);
    window.Click(kTabLeft + 75, 10);
    ASSERT_TRUE(help->ShowingAbout());
    EXPECT_FALSE(help->HoverLink());
    CDrawContext* picture = window.Picture();
    EXPECT_EQ(PixelAt(picture, static_cast<int>(window.mLinkRect.left), static_cast<int>(link.y)),
              kBlackCColor);
    window.Click(link.x, link.y);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_EQ(gSupportSiteOpened, 1);

    // A move over the button brings it back to life.
    window.Move(link.x, link.y);
    window.Click(link.x, link.y);
    EXPECT_FALSE(help->IsOpen());
    EXPECT_EQ(gSupportSiteOpened, 2);
}

} // namespace
