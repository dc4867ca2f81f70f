// The help and about overlay in a window as the effects build one, for the
// help tests: a probe that shows the control's state, the window with a
// backdrop and group 0's controls, and a fixture that records each opening
// of the support site.
#pragma once

#include "Help.h"
#include "ViewGroups.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// How often the support site was asked to open.
inline int gSupportSiteOpened = 0;
inline void RecordSupportSiteOpened()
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

// Where the overlay stands: closed, or showing one of its two pages.
enum Page
{
    kClosed,
    kHelpPage,
    kAboutPage
};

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

    // Opens inPage from the closed tab: over its button, a click.
    void Open(Page inPage)
    {
        if (inPage == kClosed)
            return;
        const CCoord x = kTabLeft + (inPage == kHelpPage ? 25 : 75);
        Move(x, 10);
        Click(x, 10);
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

// Every help test: the support site's opener is recorded, not run.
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
