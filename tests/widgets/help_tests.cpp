// The help and about overlay on a frame of our toolkit: its states driven by
// mouse sequences, its hover zones, its scroll bar, what it asks to be
// redrawn and pictures of both pages.
#include "Help.h"
#include "ViewGroups.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
int gSupportSiteOpened = 0;
void RecordSupportSiteOpened()
{
    ++gSupportSiteOpened;
}

class HelpProbe : public Help
{
public:
    using Help::Help;
    HelpProbe(const HelpProbe&) = default;

    bool IsOpen() const { return mOpen; }
    bool ShowingAbout() const { return mShowingAbout; }
    int32_t FirstLine() const { return mFirstLine; }
    int32_t NumHelpLines() const { return mNumHelpLines; }
    bool HoverMain() const { return mHoverMain; }
    bool HoverAbout() const { return mHoverAbout; }
    bool HoverUp() const { return mHoverUp; }
    bool HoverDown() const { return mHoverDown; }
    bool HoverLink() const { return mHoverLink; }

    void draw(CDrawContext* inContext) override
    {
        ++mDraws;
        Help::draw(inContext);
    }
    int mDraws = 0;
};

// Texts that outlive the control, as a window's would.
struct HelpTexts
{
    explicit HelpTexts(int inNumLines)
    {
        for (int i = 0; i < inNumLines; ++i)
            mStore.push_back("Help line " + std::to_string(i + 1) +
                             ": drag a point to move it, click to add one");
        for (const std::string& line : mStore)
            mHelp.push_back(line.c_str());
        mHelp.push_back("EOF");
        for (int i = 0; i < 11; ++i)
            mAboutStore.push_back("About line " + std::to_string(i + 1));
        for (const std::string& line : mAboutStore)
            mAbout.push_back(line.c_str());
    }
    std::vector<std::string> mStore;
    std::vector<std::string> mAboutStore;
    std::vector<const char*> mHelp;
    std::vector<const char*> mAbout;
};

const CCoord kWidth = 600;
const CCoord kTabLeft = kWidth - 100;
const CColor kBackdrop = kGreenCColor;
const CColor kControlColour = kBlueCColor;

// A window as the effects build one: a backdrop, the overlay straight in
// the frame, then group 0's controls shown on top of it.
class HelpWindow
{
public:
    HelpWindow(int inNumLines, int32_t inLinesPerPage, CCoord inHeight, int32_t inLineHeight = 16,
               CFontRef inFont = kNormalFontBig)
        : mTexts(inNumLines),
          mHeight(inHeight),
          mLinkRect(kWidth / 3, inHeight - 200, kWidth - kWidth / 3, inHeight - 182)
    {
        mFrame = new CFrame(CRect(0, 0, kWidth, inHeight), nullptr, nullptr);
        mGroups = new ViewGroups(mFrame);
        mBackdrop = new PaintedView(CRect(0, 0, kWidth, inHeight), kBackdrop);
        mFrame->addView(mBackdrop);
        mHelp = new HelpProbe(CRect(0, 0, kWidth, inHeight), mLinkRect, mGroups,
                              mTexts.mHelp.data(), mTexts.mAbout.data(), "Veltrane Help",
                              "About Veltrane", 11, inLinesPerPage, inLineHeight, inFont);
        mFrame->addView(mHelp);
        mControlA = new PaintedView(CRect(20, 100, 120, 140), kControlColour);
        mControlB = new PaintedView(CRect(20, 160, 120, 200), kControlColour);
        mGroups->AddView(mControlA, 0);
        mGroups->AddView(mControlB, 0);
        mGroups->ShowGroup(0);
        mFrame->updateNow();
    }

    ~HelpWindow()
    {
        // Group 0 may be hidden: then its views are the window's to release.
        for (CView* view : {mControlA, mControlB})
            if (!mFrame->isChild(view))
                view->forget();
        mFrame->forget();
        delete mGroups;
    }

    void Move(CCoord inX, CCoord inY) { mFrame->onMouseMoved(CPoint(inX, inY), 0); }

    CMouseEventResult Click(CCoord inX, CCoord inY, int32_t inButtons = kLButton)
    {
        const CMouseEventResult result = mFrame->onMouseDown(CPoint(inX, inY), inButtons);
        mFrame->onMouseUp(CPoint(inX, inY), 0);
        return result;
    }

    CDrawContext* Picture()
    {
        mFrame->updateNow();
        return mFrame->getPicture();
    }

    bool ControlsShown() const { return mFrame->isChild(mControlA) && mFrame->isChild(mControlB); }
    bool ControlsHidden() const
    {
        return !mFrame->isChild(mControlA) && !mFrame->isChild(mControlB) &&
               mControlA->getNbReference() == 1 && mControlB->getNbReference() == 1;
    }

    // The scroll bar's thumb: the magenta run of column 5.
    PixelRun Thumb() { return ColumnRun(Picture(), 5, kMagentaCColor); }

    HelpTexts mTexts;
    CCoord mHeight;
    CRect mLinkRect;
    CFrame* mFrame = nullptr;
    ViewGroups* mGroups = nullptr;
    CView* mBackdrop = nullptr;
    HelpProbe* mHelp = nullptr;
    CView* mControlA = nullptr;
    CView* mControlB = nullptr;
};

class HelpTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gSupportSiteOpened = 0;
        Help::SetSupportSiteOpener(&RecordSupportSiteOpened);
    }
    void TearDown() override { Help::SetSupportSiteOpener(nullptr); }
};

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
    enum Page
    {
        kClosed,
        kHelpPage,
        kAboutPage
    };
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
        if (c.start != kClosed)
        {
            const CCoord x = c.start == kHelpPage ? tl + 25 : tl + 75;
            window.Move(x, 10);
            window.Click(x, 10);
        }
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

    for (const auto& [firstLine, offset] : c.offsets)
    {
        while (help->FirstLine() < firstLine)
            help->Scroll(1);
        while (help->FirstLine() > firstLine)
            help->Scroll(-1);
        ASSERT_EQ(help->FirstLine(), firstLine);
        const PixelRun thumb = window.Thumb();
        EXPECT_TRUE(thumb.contiguous);
        EXPECT_EQ(thumb.begin, 45 + offset) << "first line " << firstLine;
        EXPECT_EQ(thumb.end - thumb.begin, c.thumb) << "first line " << firstLine;
    }

    for (int i = 0; i < c.numLines + 5; ++i)
        help->Scroll(1);
    EXPECT_EQ(help->FirstLine(), c.lastFirstLine);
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

TEST_F(HelpTest, AHelpTableWithoutLinesDrawsNoLinesAndNoScrollBar)
{
    for (bool nullTable : {false, true})
    {
        SCOPED_TRACE(nullTable);
        const char* const empty[] = {"EOF"};
        const char* const about[] = {"About line"};
        CFrame* frame = new CFrame(CRect(0, 0, kWidth, 284), nullptr, nullptr);
        ViewGroups groups(frame);
        HelpProbe* help = new HelpProbe(CRect(0, 0, kWidth, 284), CRect(200, 244, 400, 262),
                                        &groups, nullTable ? nullptr : empty, about, "Help",
                                        "About", 1, 14, 16, kNormalFontBig);
        frame->addView(help);
        EXPECT_EQ(help->NumHelpLines(), 0);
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
        frame->forget();
    }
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
    for (const Case& c : cases)
        EXPECT_EQ(help->checkUpdate(c.update), c.closed)
            << c.update.left << " " << c.update.top << " " << c.update.right << " "
            << c.update.bottom;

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
    for (const Case& c : cases)
        EXPECT_EQ(help->checkUpdate(c.update), c.open)
            << c.update.left << " " << c.update.top << " " << c.update.right << " "
            << c.update.bottom;

    window.Picture();
    help->mDraws = 0;
    window.mFrame->invalidateArea(CRect(0, 100, 50, 150));
    window.Picture();
    EXPECT_EQ(help->mDraws, 1);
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

TEST_F(HelpTest, EachHoveredZoneIsFramedInWhiteAndNoOther)
{
    // Row 0 of the tab carries only the top edges of the framed zones: the
    // closed tab's "HELP" button ends a pixel short of the middle, where
    // "About..." begins; the help page's thirds are a third of the tab wide;
    // on the about page the whole tab is framed.
    enum Page
    {
        kClosed,
        kHelpPage,
        kAboutPage
    };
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
        if (c.page != kClosed)
        {
            const CCoord x = kTabLeft + (c.page == kHelpPage ? 25 : 75);
            window.Move(x, 10);
            window.Click(x, 10);
        }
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
