/*
 * Draws a help overlay that starts as a two-button tab at the top right of its area and opens over
 * the whole area as a scrollable help page or an about page with a support link. Mouse moves find
 * the zone under the pointer and store it in the hover flags; clicks act only on the zones those
 * flags name, so a move must come first. Opening hides view group 0 and closing shows it again.
 */
#include "Help.h"

#include "Assert.h"
#include "DrawHelpers.h"
#include "Helpers.h"
#include "SupportSite.h"
#include "ViewGroups.h"

#include <cstring>

namespace
{
// The tab is 100 wide, flush with the control's right edge, spanning y 0 to 20.
const CCoord kTabWidth = 100;
const CCoord kTabTop = 0;
const CCoord kTabBottom = 20;
// Help lines are laid out 16 pixels apart from y = 45, whatever the line
// height of the about page.
const int32_t kHelpLinePitch = 16;
const int32_t kPageTop = 45;
// Drawn in magenta across the top of every open page.
const char* const kHeading = "BrellixEffects";

// One opener shared by every Help control, called after a click on the about page's link;
// SetSupportSiteOpener never lets it be null.
Help::SupportSiteOpener sSupportSiteOpener = &OpenSupportSite;

// Counts the entries before the "EOF" marker, which is not itself counted; a null table has 0
// lines.
int32_t CountHelpLines(const char* const* inLines)
{
    int32_t count = 0;
    if (inLines == nullptr)
        return 0;
    // A null entry ends the table as well, so a table that lost its "EOF"
    // to a null pointer is not read beyond it.
    while (inLines[count] != nullptr && std::strcmp(inLines[count], "EOF") != 0)
        ++count;
    return count;
}
} // namespace

// Keeps the table and title pointers, so they must outlive the control; the help line count is
// taken once, here.
Help::Help(const CRect& inSize, const CRect& inLinkRect, ViewGroups* inGroups,
           const char* const* inHelpLines, const char* const* inAboutLines, const char* inHelpTitle,
           const char* inAboutTitle, int32_t inNumAboutLines, int32_t inLinesPerPage,
           int32_t inLineHeight, CFontRef inFont)
    : CControl(inSize, nullptr, 0, nullptr),
      mGroups(inGroups),
      mHelpLines(inHelpLines),
      mAboutLines(inAboutLines),
      mHelpTitle(inHelpTitle),
      mAboutTitle(inAboutTitle),
      mNumAboutLines(inNumAboutLines),
      mLinesPerPage(inLinesPerPage),
      mLineHeight(inLineHeight),
      mFont(inFont),
      mOpen(false),
      mShowingAbout(false),
      mFirstLine(0),
      mNumHelpLines(CountHelpLines(inHelpLines)),
      mHoverMain(false),
      mHoverAbout(false),
      mHoverUp(false),
      mHoverDown(false),
      mHoverLink(false),
      mLinkRect(inLinkRect),
      mSize(inSize),
      mTabRect(inSize.right - kTabWidth, kTabTop, inSize.right, kTabBottom)
{
    BRX_ASSERT(inLinesPerPage > 0);
}

// Copies every field, open state, scroll position and hover flags included, sharing the same view
// groups and tables.
Help::Help(const Help& inOther)
    : CControl(inOther),
      mGroups(inOther.mGroups),
      mHelpLines(inOther.mHelpLines),
      mAboutLines(inOther.mAboutLines),
      mHelpTitle(inOther.mHelpTitle),
      mAboutTitle(inOther.mAboutTitle),
      mNumAboutLines(inOther.mNumAboutLines),
      mLinesPerPage(inOther.mLinesPerPage),
      mLineHeight(inOther.mLineHeight),
      mFont(inOther.mFont),
      mOpen(inOther.mOpen),
      mShowingAbout(inOther.mShowingAbout),
      mFirstLine(inOther.mFirstLine),
      mNumHelpLines(inOther.mNumHelpLines),
      mHoverMain(inOther.mHoverMain),
      mHoverAbout(inOther.mHoverAbout),
      mHoverUp(inOther.mHoverUp),
      mHoverDown(inOther.mHoverDown),
      mHoverLink(inOther.mHoverLink),
      mLinkRect(inOther.mLinkRect),
      mSize(inOther.mSize),
      mTabRect(inOther.mTabRect)
{
}

bool Help::isTypeOf(const char* inName) const
{
    return (inName != nullptr && std::strcmp(inName, "Help") == 0) || CControl::isTypeOf(inName);
}

CBaseObject* Help::newCopy() const
{
    return new Help(*this);
}

// A null opener restores the default, so the call in onMouseDown always has a function to call.
void Help::SetSupportSiteOpener(SupportSiteOpener inOpener)
{
    sSupportSiteOpener = inOpener != nullptr ? inOpener : &OpenSupportSite;
}

// Zones ------------------------------------------------------------------------

CCoord Help::TabThird() const
{
    // With the 100-pixel tab a third is about 33.3, so the zones split at left + 33.3 and left +
    // 66.7.
    return (mTabRect.right - mTabRect.left) / 3;
}

// Strictly right of the middle: for a tab from 400 to 500, x = 450 is help and 450.5 about.
bool Help::IsOverAboutHalf(CCoord inX) const
{
    return inX > mTabRect.left + (mTabRect.right - mTabRect.left) * 0.5;
}

bool Help::IsOnTab(const CPoint& inWhere) const
{
    // Bounds included on every side.
    return inWhere.x >= mTabRect.left && inWhere.x <= mTabRect.right && inWhere.y >= mTabRect.top &&
           inWhere.y <= mTabRect.bottom;
}

// Mouse ------------------------------------------------------------------------

CMouseEventResult Help::onMouseMoved(const CPoint& inWhere, const CButtonState& /*inButtons*/)
{
    const bool oldMain = mHoverMain;
    const bool oldAbout = mHoverAbout;
    const bool oldUp = mHoverUp;
    const bool oldDown = mHoverDown;
    const bool oldLink = mHoverLink;
    // The link flag is not cleared here: it is recomputed below only while the about page is open,
    // and ClosePage clears it.
    mHoverMain = mHoverAbout = mHoverUp = mHoverDown = false;

    // The tab's zones depend on the state: two halves when closed, down, close and up thirds on
    // the help page, and one close zone on the about page.
    if (IsOnTab(inWhere))
    {
        if (!mOpen)
        {
            if (IsOverAboutHalf(inWhere.x))
                mHoverAbout = true;
            else
                mHoverMain = true;
        }
        else if (!mShowingAbout)
        {
            if (inWhere.x < mTabRect.left + TabThird())
                mHoverDown = true;
            else if (inWhere.x < mTabRect.left + 2 * TabThird())
                mHoverMain = true;
            else
                mHoverUp = true;
        }
        else
        {
            mHoverMain = true;
        }
    }
    // The link counts only on the about page, with its edges included.
    if (mOpen && mShowingAbout)
        mHoverLink = inWhere.x >= mLinkRect.left && inWhere.x <= mLinkRect.right &&
                     inWhere.y >= mLinkRect.top && inWhere.y <= mLinkRect.bottom;

    if (oldMain != mHoverMain || oldAbout != mHoverAbout || oldUp != mHoverUp ||
        oldDown != mHoverDown || oldLink != mHoverLink)
        invalid();
    return kMouseEventHandled;
}

CMouseEventResult Help::onMouseExited(const CPoint& /*inWhere*/, const CButtonState& /*inButtons*/)
{
    const bool anySet = mHoverMain || mHoverAbout || mHoverUp || mHoverDown;
    mHoverMain = mHoverAbout = mHoverUp = mHoverDown = false;
    if (anySet)
        setDirty(true);
    return kMouseEventHandled;
}

void Help::ClosePage()
{
    mOpen = false;
    // The button of a page that is gone must not act on the next click of a
    // reopened about page, made before the pointer has moved.
    mHoverLink = false;
    // Brings back the views hidden at opening; mShowingAbout is left as it is, since each opening
    // sets it afresh.
    if (mGroups != nullptr)
        mGroups->ShowGroup(0);
}

CMouseEventResult Help::onMouseDown(const CPoint& inWhere, const CButtonState& inButtons)
{
    // Only a plain left click counts; modifier keys and a double click's
    // mark do not matter.
    if (inButtons.getButtonState() != kLButton)
        return CControl::onMouseDown(inWhere, inButtons);

    // The click acts on the zones found by the last move.
    if (!mOpen)
    {
        // Opens only if a move found the pointer on the tab; the click's own x then picks help or
        // about by the same half test.
        if (mHoverMain || mHoverAbout)
        {
            mOpen = true;
            mShowingAbout = IsOverAboutHalf(inWhere.x);
            if (mGroups != nullptr)
                mGroups->HideGroup(0);
            invalid();
        }
    }
    else if (!mShowingAbout)
    {
        // Down and close need both their hover flag and the click inside their third; the left
        // third scrolls on, the right third back.
        if (mHoverDown && inWhere.x < mTabRect.left + TabThird())
        {
            Scroll(1);
        }
        else if (mHoverMain && inWhere.x < mTabRect.left + 2 * TabThird())
        {
            ClosePage();
            invalid();
        }
        else if (mHoverUp)
        {
            Scroll(-1);
        }
    }
    else if (mHoverLink || mHoverMain)
    {
        // Read before ClosePage clears the link flag; the page closes first, then the opener is
        // called.
        const bool openSite = mHoverLink;
        ClosePage();
        setDirty(true);
        if (openSite)
            sSupportSiteOpener();
    }
    // Handled even when nothing happened: a click on the overlay that no
    // control above it takes ends here.
    return kMouseEventHandled;
}

void Help::Scroll(int32_t inDirection)
{
    if (inDirection > 0)
    {
        if (mFirstLine + mLinesPerPage >= mNumHelpLines)
            return;
        ++mFirstLine;
    }
    else if (inDirection < 0)
    {
        if (mFirstLine < 1)
            return;
        --mFirstLine;
    }
    else
    {
        return;
    }
    invalid();
}

bool Help::checkUpdate(const CRect& inUpdateRect) const
{
    // Closed, only the tab is drawn, so only the tab's area needs it.
    return mOpen ? mSize.rectOverlap(inUpdateRect) : mTabRect.rectOverlap(inUpdateRect);
}

// Drawing ----------------------------------------------------------------------

void Help::DrawArrow(CDrawContext* inContext, const CPoint& inFrom, int32_t inDx, int32_t inDy,
                     const CColor& inColour)
{
    // The head is half the longer component: an arrow of (0, 10) gets a head of 5.
    DrawArrowWithHead(inContext, inFrom, inDx, inDy, inColour,
                      IntMax(IntAbs(inDx), IntAbs(inDy)) / 2);
}

void Help::draw(CDrawContext* inContext)
{
    if (inContext == nullptr)
        return;
    if (!mOpen)
    {
        DrawClosed(inContext);
    }
    else
    {
        // Open, the overlay paints black over the whole control area, covering the views behind
        // it.
        inContext->setFillColor(kBlackCColor);
        inContext->setFrameColor(kBlackCColor);
        inContext->drawRect(mSize, kDrawFilledAndStroked);
        inContext->setFont(kNormalFont);
        inContext->setFontColor(kWhiteCColor);
        inContext->drawString("close", mTabRect, kCenterText, true);
        inContext->setFont(kNormalFontVeryBig);
        inContext->setFontColor(kMagentaCColor);
        inContext->drawString(kHeading,
                              CRect(mSize.left + 12, mSize.top, mSize.right, mSize.top + 22),
                              kLeftText, true);
        if (mShowingAbout)
            DrawAboutPage(inContext);
        else
            DrawHelpPage(inContext);
    }
    setDirty(false);
}

void Help::DrawClosed(CDrawContext* inContext)
{
    const CCoord tl = mTabRect.left;
    const CCoord tt = mTabRect.top;
    const CCoord tr = mTabRect.right;
    const CCoord tb = mTabRect.bottom;
    const CCoord middle = (tl + tr) * 0.5;

    inContext->setFillColor(kBlackCColor);
    inContext->drawRect(mTabRect, kDrawFilled);

    inContext->setFont(kNormalFont);
    inContext->setFontColor(kWhiteCColor);
    const CRect helpButton(tl, tt, middle - 1, tb);
    inContext->drawString("HELP", helpButton, kCenterText, true);
    // An unhovered button gets a black frame, invisible on the black tab, which paints over an
    // earlier white hover frame.
    inContext->setFrameColor(mHoverMain ? kWhiteCColor : kBlackCColor);
    inContext->drawRect(helpButton, kDrawStroked);

    const CRect aboutButton(middle, tt, tr, tb);
    inContext->drawString("About...", aboutButton, kCenterText, true);
    inContext->setFrameColor(mHoverAbout ? kWhiteCColor : kBlackCColor);
    inContext->drawRect(aboutButton, kDrawStroked);
}

void Help::DrawHelpPage(CDrawContext* inContext)
{
    const CCoord l = mSize.left;
    const CCoord t = mSize.top;
    const CCoord r = mSize.right;
    const CCoord tl = mTabRect.left;
    const CCoord tt = mTabRect.top;
    const CCoord tr = mTabRect.right;
    const CCoord tb = mTabRect.bottom;

    inContext->drawString(mHelpTitle, CRect(l, t + 22, r, t + 45), kCenterText, true);

    // Down arrows on the left third scroll on, up arrows on the right third
    // scroll back.
    const int32_t length = static_cast<int32_t>((tb - tt) * 0.5);
    // downX and upX centre the left and right thirds; with the tab at y 0 to 20 the arrows are 10
    // long, the down pair starting at y 7 and 3, the up pair at 17 and 14.
    const CCoord downX = (5 * tl + tr) / 6;
    const CCoord upX = (5 * tr + tl) / 6;
    DrawArrow(inContext, CPoint(downX, (tb + 3 * tt) / 4 + 2), 0, length, kWhiteCColor);
    DrawArrow(inContext, CPoint(downX, (3 * tt + tb) / 4 - 2), 0, length, kWhiteCColor);
    DrawArrow(inContext, CPoint(upX, (3 * tb + tt) / 4 + 2), 0, -length, kWhiteCColor);
    DrawArrow(inContext, CPoint(upX, (3 * tb + tt) / 4 - 1), 0, -length, kWhiteCColor);

    inContext->setFrameColor(kWhiteCColor);
    // The highlight boxes match the thirds that onMouseMoved tests.
    const CCoord third = (tr - tl) / 3;
    if (mHoverDown)
        inContext->drawRect(CRect(tl, tt, tl + third, tb), kDrawStroked);
    if (mHoverMain)
        inContext->drawRect(CRect(tl + third, tt, tr - third, tb), kDrawStroked);
    if (mHoverUp)
        inContext->drawRect(CRect(tr - third, tt, tr, tb), kDrawStroked);

    // A table without lines has nothing to show and nothing to scroll.
    if (mNumHelpLines <= 0 || mHelpLines == nullptr)
        return;

    inContext->setFont(kNormalFontBig);
    // At most one page of lines from mFirstLine, fewer when the table ends first; the text keeps
    // the colour set in draw.
    for (int32_t k = 0; k < mLinesPerPage && mFirstLine + k < mNumHelpLines; ++k)
        inContext->drawString(
            mHelpLines[mFirstLine + k],
            CRect(l + 12, kPageTop + kHelpLinePitch * k, r, kPageTop + kHelpLinePitch * (k + 1)),
            kLeftText, true);

    // The thumb's length is the page's share of all lines, its offset the
    // share of the lines scrolled past.
    const int32_t pageHeight = kHelpLinePitch * mLinesPerPage;
    const int32_t thumb = IntMin(pageHeight, pageHeight * mLinesPerPage / mNumHelpLines);
    const int32_t offset =
        (pageHeight - thumb) * mFirstLine / IntMax(1, mNumHelpLines - mLinesPerPage);
    inContext->setFillColor(kMagentaCColor);
    inContext->drawRect(CRect(l + 4, t + kPageTop + offset, l + 8, t + kPageTop + offset + thumb),
                        kDrawFilled);
}

void Help::DrawAboutPage(CDrawContext* inContext)
{
    const CCoord l = mSize.left;
    const CCoord t = mSize.top;
    const CCoord r = mSize.right;

    inContext->drawString(mAboutTitle, CRect(l, t + 22, r, t + 45), kCenterText, true);

    inContext->setFont(kNormalFont);
    inContext->setFontColor(kWhiteCColor);
    if (mHoverMain)
    {
        inContext->setFrameColor(kWhiteCColor);
        inContext->drawRect(mTabRect, kDrawStroked);
    }
    inContext->drawString("ONLINE SUPPORT", mLinkRect, kCenterText, true);
    if (mHoverLink)
    {
        inContext->setFrameColor(kWhiteCColor);
        inContext->drawRect(mLinkRect, kDrawStroked);
    }

    if (mAboutLines == nullptr)
        return;
    inContext->setFont(mFont);
    inContext->setFontColor(kMagentaCColor);
    // mNumAboutLines is taken as given, so the table must hold that many entries; with a line
    // height of 14 the first line spans y 59 to 73.
    for (int32_t i = 0; i < mNumAboutLines; ++i)
        inContext->drawString(
            mAboutLines[i],
            CRect(l + 12, kPageTop + mLineHeight * (i + 1), r, kPageTop + mLineHeight * (i + 2)),
            kCenterText, true);
}
