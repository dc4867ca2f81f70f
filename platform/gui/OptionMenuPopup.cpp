/*
 * Draws and runs the open list of a COptionMenu. placeList sizes the list under the menu and keeps
 * it inside the frame, and the mouse handlers turn presses, drag-releases and moves into
 * chooseEntry, closePopup and hover redraws. Entries are rows of one fixed height counted down
 * from size.top, so getEntryRect and entryAt map rows to rectangles and back, separators included.
 * A null mMenu, after detach, makes each handler do nothing on the menu.
 */
#include "OptionMenuPopup.h"

#include "CFrame.h"
#include "COffscreenContext.h"
#include "COptionMenu.h"

#include <cmath>

namespace
{
CCoord entryHeightOf(COptionMenu* inMenu)
{
    CFontRef font = inMenu->getFont();
    // Font size, or 12 with no font, plus 8 of padding, floored: a size of 11.5 gives 19.
    return std::floor((font ? font->getSize() : 12) + OptionMenuPopup::kEntryPadding);
}
} // namespace

CRect OptionMenuPopup::placeList(COptionMenu* inMenu)
{
    const CRect& menuRect = inMenu->getViewSize();
    CCoord entryHeight = entryHeightOf(inMenu);
    // As wide as the menu or its widest entry.
    CCoord width = menuRect.getWidth();
    // A 1×1 context serves only to measure text; if it cannot be made, the list keeps the menu's
    // width.
    COffscreenContext* measure = COffscreenContext::create(nullptr, 1, 1);
    if (measure)
    {
        measure->setFont(inMenu->getFont());
        for (int32_t i = 0; i < inMenu->getNbEntries(); ++i)
        {
            // 16 is the text's margins in draw, 12 on the left and 4 on the right.
            CCoord w = measure->getStringWidth(inMenu->getEntry(i)->getTitle()) + 16;
            if (w > width)
                width = std::ceil(w);
        }
        measure->forget();
    }
    // Starts at the menu's bottom-left corner; 5 entries of 20 make it 100 high.
    CRect list(menuRect.left, menuRect.bottom, menuRect.left + width,
               menuRect.bottom + entryHeight * inMenu->getNbEntries());
    // Kept inside the window: moved up or left where it would leave it.
    if (CFrame* frame = inMenu->getFrame())
    {
        const CRect& area = frame->getViewSize();
        // Top is checked after bottom, so a list taller than the window keeps its top inside and
        // runs past the bottom; left likewise wins over right.
        if (list.bottom > area.bottom)
            list.offset(0, area.bottom - list.bottom);
        if (list.top < area.top)
            list.offset(0, area.top - list.top);
        if (list.right > area.right)
            list.offset(area.right - list.right, 0);
        if (list.left < area.left)
            list.offset(area.left - list.left, 0);
    }
    return list;
}

// placeList is static so it can size the base before any member exists.
OptionMenuPopup::OptionMenuPopup(COptionMenu* inMenu, const CPoint& inPressWhere)
    : CView(placeList(inMenu)),
      mMenu(inMenu),
      mEntryHeight(entryHeightOf(inMenu)),
      mPressWhere(inPressWhere)
{
}

CRect OptionMenuPopup::getEntryRect(int32_t inIndex) const
{
    return CRect(size.left, size.top + mEntryHeight * inIndex, size.right,
                 size.top + mEntryHeight * (inIndex + 1));
}

int32_t OptionMenuPopup::entryAt(const CPoint& inWhere) const
{
    // Returning early for a row height of zero or less keeps the division below from dividing by
    // zero.
    if (!mMenu || !size.pointInside(inWhere) || mEntryHeight <= 0)
        return -1;
    // With top 20 and rows of 20, y 45 gives 25 / 20 = 1.25, which truncates to row 1.
    int32_t index = static_cast<int32_t>((inWhere.y - size.top) / mEntryHeight);
    // Points in the list's rectangle below the last row name no entry.
    return index >= 0 && index < mMenu->getNbEntries() ? index : -1;
}

void OptionMenuPopup::draw(CDrawContext* inContext)
{
    if (!mMenu)
        return;
    inContext->setFillColor(mMenu->getBackColor());
    inContext->drawRect(size, kDrawFilled);
    inContext->setFont(mMenu->getFont());
    int32_t current = mMenu->getCurrentIndex(true);
    for (int32_t i = 0; i < mMenu->getNbEntries(); ++i)
    {
        CMenuItem* item = mMenu->getEntry(i);
        CRect r = getEntryRect(i);
        if (item->isSeparator())
        {
            inContext->setFrameColor(mMenu->getFontColor());
            CCoord y = std::floor((r.top + r.bottom) / 2);
            inContext->drawLine(CPoint(r.left + 4, y), CPoint(r.right - 5, y));
            continue;
        }
        // Disabled entries get no highlight, even while the mouse is over them.
        bool hover = i == mHoverIndex && item->isEnabled();
        if (hover)
        {
            inContext->setFillColor(mMenu->getFontColor());
            inContext->drawRect(r, kDrawFilled);
        }
        inContext->setFontColor(hover ? mMenu->getBackColor() : mMenu->getFontColor());
        CRect textRect(r.left + 12, r.top, r.right - 4, r.bottom);
        inContext->drawString(item->getTitle(), textRect, kLeftText, true);
        if (i == current)
        {
            // A small mark before the chosen entry.
            inContext->setFillColor(hover ? mMenu->getBackColor() : mMenu->getFontColor());
            CCoord cy = std::floor((r.top + r.bottom) / 2);
            inContext->drawRect(CRect(r.left + 4, cy - 2, r.left + 8, cy + 2), kDrawFilled);
        }
    }
    inContext->setFrameColor(mMenu->getFontColor());
    // The border is drawn last so that the row fills do not cover it.
    inContext->drawRect(size, kDrawStroked);
}

CMouseEventResult OptionMenuPopup::onMouseDown(const CPoint& inWhere, const CButtonState&)
{
    if (!mMenu)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    int32_t index = entryAt(inWhere);
    if (index >= 0)
    {
        // A press on a disabled entry does nothing but still consumes the event.
        if (mMenu->getEntry(index)->isEnabled())
            mMenu->chooseEntry(index);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    // A press outside the list closes it. A press inside that hits no row leaves it open.
    if (!size.pointInside(inWhere))
        mMenu->closePopup();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult OptionMenuPopup::onMouseUp(const CPoint& inWhere, const CButtonState&)
{
    // Press, drag onto an entry and release chooses it; the release of a
    // plain click that opened the list does not.
    if (mMenu && mDragged)
    {
        int32_t index = entryAt(inWhere);
        if (index >= 0 && mMenu->getEntry(index)->isEnabled())
            mMenu->chooseEntry(index);
    }
    mDragged = false;
    return kMouseEventHandled;
}

CMouseEventResult OptionMenuPopup::onMouseMoved(const CPoint& inWhere,
                                                const CButtonState& inButtons)
{
    // A drag needs a button held and a move of more than 3 in either axis. From a press at
    // (10,10), x 14 counts as a drag and x 13 does not.
    if ((inButtons & kAllMouseButtons) &&
        (std::fabs(inWhere.x - mPressWhere.x) > 3 || std::fabs(inWhere.y - mPressWhere.y) > 3))
        mDragged = true;
    int32_t index = entryAt(inWhere);
    // Redraws only when the hovered row changes, not on every move.
    if (index != mHoverIndex)
    {
        mHoverIndex = index;
        invalid();
    }
    return kMouseEventHandled;
}
