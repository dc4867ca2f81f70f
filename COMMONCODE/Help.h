#pragma once

// The help and about overlay of an effect window. Closed, it shows only a
// tab of two buttons, "HELP" and "About...", at the top right corner; the
// rest of its rectangle stays undrawn so the window shows through. A left
// click on a button opens a page over the whole rectangle: the help page
// (the effect's help lines a page at a time, scrolled line by line with the
// arrows of the tab) or the about page (credit lines and an "ONLINE
// SUPPORT" button). While a page is open the tab reads "close" and group 0
// of the window's ViewGroups is detached, so only the page gets the mouse.
//
// The texts, the font and the ViewGroups belong to the window and must
// outlive the control. User-interface thread only.

#include "CControl.h"
#include "CFontDesc.h"

#include <cstdint>

class ViewGroups;

class Help : public CControl
{
public:
    // inHelpLines is a table ended by the entry "EOF"; inAboutLines holds
    // inNumAboutLines lines. Neither is copied.
    Help(const CRect& inSize, const CRect& inLinkRect, ViewGroups* inGroups,
         const char* const* inHelpLines, const char* const* inAboutLines, const char* inHelpTitle,
         const char* inAboutTitle, int32_t inNumAboutLines, int32_t inLinesPerPage,
         int32_t inLineHeight, CFontRef inFont);
    Help(const Help& inOther);
    ~Help() override = default;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;
    void draw(CDrawContext* inContext) override;
    bool checkUpdate(const CRect& inUpdateRect) const override;
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseExited(const CPoint& inWhere, const CButtonState& inButtons) override;

    // Moves the help page one line on (positive) or back (negative), within
    // the lines there are; 0 does nothing.
    void Scroll(int32_t inDirection);

    // An arrow from inFrom to inFrom + (inDx, inDy) whose two head strokes
    // are half as long as the arrow.
    void DrawArrow(CDrawContext* inContext, const CPoint& inFrom, int32_t inDx, int32_t inDy,
                   const CColor& inColour);

    // What the "ONLINE SUPPORT" button calls: OpenSupportSite unless a test
    // puts a recorder here so that no browser starts. Null restores it.
    using SupportSiteOpener = void (*)();
    static void SetSupportSiteOpener(SupportSiteOpener inOpener);

protected:
    // The tab's zones, from the pointer's x.
    CCoord TabThird() const;
    bool IsOverAboutHalf(CCoord inX) const;
    bool IsOnTab(const CPoint& inWhere) const;
    void ClosePage();
    void DrawClosed(CDrawContext* inContext);
    void DrawHelpPage(CDrawContext* inContext);
    void DrawAboutPage(CDrawContext* inContext);

    ViewGroups* mGroups;
    const char* const* mHelpLines;
    const char* const* mAboutLines;
    const char* mHelpTitle;
    const char* mAboutTitle;
    int32_t mNumAboutLines;
    int32_t mLinesPerPage;
    int32_t mLineHeight;
    CFontRef mFont;
    bool mOpen;
    bool mShowingAbout;
    int32_t mFirstLine;
    int32_t mNumHelpLines;
    bool mHoverMain;
    bool mHoverAbout;
    bool mHoverUp;
    bool mHoverDown;
    bool mHoverLink;
    CRect mLinkRect;
    CRect mSize;
    CRect mTabRect;
};
