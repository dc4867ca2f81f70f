// The open list of a COptionMenu, shown by the frame as its modal view so
// that it lies over every other view and receives every mouse event.
#pragma once

#include "CView.h"

class COptionMenu;

class OptionMenuPopup : public CView
{
public:
    OptionMenuPopup(COptionMenu* inMenu, const CPoint& inPressWhere);

    // Cuts the link to the menu when the menu closes the list.
    void detach() { mMenu = nullptr; }
    // The entry under inWhere, counting separators; -1 for none.
    int32_t entryAt(const CPoint& inWhere) const;
    CRect getEntryRect(int32_t inIndex) const;

    void draw(CDrawContext* inContext) override;
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseUp(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons) override;

    static const int kEntryPadding = 8;

private:
    static CRect placeList(COptionMenu* inMenu);

    COptionMenu* mMenu;
    CCoord mEntryHeight;
    int32_t mHoverIndex = -1;
    CPoint mPressWhere;
    bool mDragged = false;
};
