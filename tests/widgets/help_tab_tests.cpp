// The help tab's buttons: which clicks open, scroll and close which page,
// walked through every state of the pages, and copies that keep the state.
#include "HelpTestWindow.h"

#include <gtest/gtest.h>

namespace
{

TEST_F(HelpTest, MouseSequencesWalkThroughEveryStateOfThePages)
{
    HelpWindow window(36, 24, 454);
    HelpProbe* help = window.mHelp;

    // Closed: the pointer over "HELP" frames it in white.
    window.Move(kTabLeft + 25, 10);
    EXPECT_TRUE(help->HoverMain());
    CDrawContext* picture = window.Picture();
    EXPECT_EQ(PixelAt(picture, static_cast<int>(kTabLeft), 10), kWhiteCColor);
    EXPECT_EQ(PixelAt(picture, static_cast<int>(kWidth) - 1, 10), kBlackCColor);

    // Open the help page: group 0 leaves the frame alive, the page covers all.
    EXPECT_EQ(window.Click(kTabLeft + 25, 10), kMouseEventHandled);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_FALSE(help->ShowingAbout());
    EXPECT_TRUE(window.ControlsHidden());
    picture = window.Picture();
    EXPECT_EQ(CountPixels(picture, window.mControlA->getViewSize(), kControlColour), 0);
    EXPECT_EQ(CountPixels(picture, CRect(0, 0, kWidth, 454), kBackdrop), 0);
    EXPECT_EQ(window.Thumb().begin, 45);
    EXPECT_EQ(window.Thumb().end, 45 + 256);

    // Down arrows (left third) scroll on until the last page is full.
    window.Move(kTabLeft + 10, 10);
    EXPECT_TRUE(help->HoverDown());
    for (int i = 0; i < 20; ++i)
        window.Click(kTabLeft + 10, 10);
    EXPECT_EQ(help->FirstLine(), 12);
    EXPECT_EQ(window.Thumb().begin, 45 + 128);
    EXPECT_EQ(window.Thumb().end, 45 + 128 + 256);

    // Up arrows (right third) scroll back to the first line and no further.
    window.Move(kTabLeft + 90, 10);
    EXPECT_TRUE(help->HoverUp());
    for (int i = 0; i < 9; ++i)
        window.Click(kTabLeft + 90, 10);
    EXPECT_EQ(help->FirstLine(), 3);
    for (int i = 0; i < 10; ++i)
        window.Click(kTabLeft + 90, 10);
    EXPECT_EQ(help->FirstLine(), 0);
    EXPECT_EQ(window.Thumb().begin, 45);

    // The middle third closes; group 0 returns on top of the overlay.
    window.Move(kTabLeft + 10, 10);
    window.Click(kTabLeft + 10, 10);
    window.Click(kTabLeft + 10, 10);
    window.Click(kTabLeft + 10, 10);
    window.Move(kTabLeft + 50, 10);
    EXPECT_TRUE(help->HoverMain());
    window.Click(kTabLeft + 50, 10);
    EXPECT_FALSE(help->IsOpen());
    EXPECT_TRUE(window.ControlsShown());
    EXPECT_EQ(window.mFrame->getView(2), window.mControlA);
    EXPECT_EQ(window.mFrame->getView(3), window.mControlB);
    picture = window.Picture();
    EXPECT_EQ(PixelAt(picture, 50, 120), kControlColour);
    EXPECT_EQ(PixelAt(picture, 300, 300), kBackdrop);

    // Reopening shows the lines where they were left.
    window.Move(kTabLeft + 25, 10);
    window.Click(kTabLeft + 25, 10);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_EQ(help->FirstLine(), 3);
    window.Move(kTabLeft + 50, 10);
    window.Click(kTabLeft + 50, 10);
    EXPECT_FALSE(help->IsOpen());

    // "About..." opens the about page; there the whole tab closes it.
    window.Move(kTabLeft + 75, 10);
    EXPECT_TRUE(help->HoverAbout());
    window.Click(kTabLeft + 75, 10);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_TRUE(help->ShowingAbout());
    EXPECT_TRUE(window.ControlsHidden());
    window.Move(kTabLeft + 5, 10);
    EXPECT_TRUE(help->HoverMain());
    window.Click(kTabLeft + 5, 10);
    EXPECT_FALSE(help->IsOpen());
    EXPECT_TRUE(window.ControlsShown());
    EXPECT_EQ(gSupportSiteOpened, 0);

    // "ONLINE SUPPORT" closes the page and opens the support site once.
    window.Move(kTabLeft + 75, 10);
    window.Click(kTabLeft + 75, 10);
    const CPoint link = window.mLinkRect.getCenter();
    window.Move(link.x, link.y);
    EXPECT_TRUE(help->HoverLink());
    picture = window.Picture();
    EXPECT_EQ(PixelAt(picture, static_cast<int>(window.mLinkRect.left), static_cast<int>(link.y)),
              kWhiteCColor);
    window.Click(link.x, link.y);
    EXPECT_FALSE(help->IsOpen());
    EXPECT_TRUE(window.ControlsShown());
    EXPECT_EQ(gSupportSiteOpened, 1);
    EXPECT_FALSE(help->HoverLink());
}

TEST_F(HelpTest, TheTabSplitsAtFiftyPixelsWhileClosed)
{
    struct Case
    {
        CCoord x;
        bool about;
    };
    const Case cases[] = {{kTabLeft, false},
                          {kTabLeft + 50, false},
                          {kTabLeft + 50.5, true},
                          {kTabLeft + 51, true},
                          {kWidth - 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        HelpWindow window(36, 24, 454);
        HelpProbe* help = window.mHelp;
        window.Move(c.x, 10);
        EXPECT_EQ(help->HoverMain(), !c.about);
        EXPECT_EQ(help->HoverAbout(), c.about);
        window.Click(c.x, 10);
        EXPECT_TRUE(help->IsOpen());
        EXPECT_EQ(help->ShowingAbout(), c.about);
    }

    // The tab's bottom edge belongs to it; one pixel lower does not.
    HelpWindow window(36, 24, 454);
    window.Move(kTabLeft + 20, 20);
    EXPECT_TRUE(window.mHelp->HoverMain());
    window.Move(kTabLeft + 20, 21);
    EXPECT_FALSE(window.mHelp->HoverMain());
    EXPECT_EQ(window.Click(kTabLeft + 20, 21), kMouseEventHandled); // taken, nothing done
    EXPECT_FALSE(window.mHelp->IsOpen());
}

TEST_F(HelpTest, AClickActsOnTheZonesOfTheLastMoveCheckedAgainstItsOwnX)
{
    struct Case
    {
        const char* what;
        Page start;
        CPoint move;
        CPoint click;
        Page end;
        int firstLine; // starts at 2 on the help page
        int opened;
    };
    const CCoord tl = kTabLeft;
    const Case cases[] = {
        // Closed: the click's own x chooses the page among the hovered halves.
        {"hover HELP, click About...", kClosed, {tl + 25, 10}, {tl + 75, 10}, kAboutPage, 0, 0},
        {"hover About..., click HELP", kClosed, {tl + 75, 10}, {tl + 25, 10}, kHelpPage, 0, 0},
        {"hover nothing, click HELP", kClosed, {300, 300}, {tl + 25, 10}, kClosed, 0, 0},
        // Help page: each zone acts only when the click lies where it says.
        {"hover down, click close", kHelpPage, {tl + 10, 10}, {tl + 50, 10}, kHelpPage, 2, 0},
        {"hover down, click down", kHelpPage, {tl + 10, 10}, {tl + 20, 10}, kHelpPage, 3, 0},
        {"hover close, click up", kHelpPage, {tl + 50, 10}, {tl + 90, 10}, kHelpPage, 2, 0},
        {"hover close, click down", kHelpPage, {tl + 50, 10}, {tl + 10, 10}, kClosed, 2, 0},
        {"hover up, click down", kHelpPage, {tl + 90, 10}, {tl + 10, 10}, kHelpPage, 1, 0},
        {"hover nothing, click close", kHelpPage, {300, 300}, {tl + 50, 10}, kHelpPage, 2, 0},
        // About page: the hovered tab closes wherever the click lands.
        {"hover close, click link", kAboutPage, {tl + 50, 10}, {300, 263}, kClosed, 0, 0},
        {"hover nothing, click close", kAboutPage, {300, 300}, {tl + 50, 10}, kAboutPage, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HelpWindow window(36, 24, 454);
        HelpProbe* help = window.mHelp;
        window.Open(c.start);
        if (c.start == kHelpPage)
        {
            help->Scroll(1);
            help->Scroll(1);
        }
        gSupportSiteOpened = 0;

        window.Move(c.move.x, c.move.y);
        EXPECT_EQ(window.Click(c.click.x, c.click.y), kMouseEventHandled);
        EXPECT_EQ(help->IsOpen(), c.end != kClosed);
        if (c.end != kClosed)
        {
            EXPECT_EQ(help->ShowingAbout(), c.end == kAboutPage);
        }
        EXPECT_EQ(window.ControlsShown(), c.end == kClosed);
        EXPECT_EQ(help->FirstLine(), c.firstLine);
        EXPECT_EQ(gSupportSiteOpened, c.opened);
    }
}

TEST_F(HelpTest, OnlyAPlainLeftClickCounts)
{
    HelpWindow window(36, 24, 454);
    HelpProbe* help = window.mHelp;
    window.Move(kTabLeft + 25, 10);
    for (int32_t buttons :
         {static_cast<int32_t>(kRButton), static_cast<int32_t>(kMButton),
          static_cast<int32_t>(kButton4), kLButton | kRButton, kRButton | kControl})
    {
        SCOPED_TRACE(buttons);
        EXPECT_EQ(help->onMouseDown(CPoint(kTabLeft + 25, 10), buttons), kMouseEventNotImplemented);
        EXPECT_EQ(window.Click(kTabLeft + 25, 10, buttons), kMouseEventNotHandled);
        EXPECT_FALSE(help->IsOpen());
    }

    // Modifier keys do not matter.
    EXPECT_EQ(window.Click(kTabLeft + 25, 10, kLButton | kShift | kAlt), kMouseEventHandled);
    EXPECT_TRUE(help->IsOpen());
}

TEST_F(HelpTest, ADoubleClickOnHelpOpensAndClosesThePage)
{
    HelpWindow window(36, 24, 454);
    window.Move(kTabLeft + 40, 10);
    EXPECT_EQ(window.Click(kTabLeft + 40, 10, kLButton), kMouseEventHandled);
    EXPECT_TRUE(window.mHelp->IsOpen());
    EXPECT_EQ(window.Click(kTabLeft + 40, 10, kLButton | kDoubleClick), kMouseEventHandled);
    EXPECT_FALSE(window.mHelp->IsOpen());
    EXPECT_TRUE(window.ControlsShown());
}

TEST_F(HelpTest, CopiesKeepTheStateAndKnowTheirType)
{
    HelpWindow window(36, 24, 454);
    HelpProbe* help = window.mHelp;
    window.Move(kTabLeft + 25, 10);
    window.Click(kTabLeft + 25, 10);
    help->Scroll(1);
    help->Scroll(1);
    HelpProbe* copy = new HelpProbe(*help);
    EXPECT_TRUE(copy->IsOpen());
    EXPECT_EQ(copy->FirstLine(), 2);
    EXPECT_EQ(copy->NumHelpLines(), 36);
    copy->forget();

    CBaseObject* another = help->newCopy();
    ASSERT_NE(another, nullptr);
    EXPECT_TRUE(another->isTypeOf("Help"));
    EXPECT_TRUE(another->isTypeOf("CControl"));
    EXPECT_FALSE(another->isTypeOf("Label"));
    another->forget();
}

} // namespace
