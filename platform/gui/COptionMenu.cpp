/*
 * Keeps the entries as owned CMenuItem pointers plus the index of the shown one, counted with
 * separators. That index is mirrored into the control value, whose range runs from 0 to the entry
 * count minus one. onMouseDown creates an OptionMenuPopup and makes it the frame's modal view, and
 * closePopup takes it down again. Every path that deletes entries closes the list first.
 */
#include "COptionMenu.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "OptionMenuPopup.h"

#include <cstring>

CMenuItem::CMenuItem(const char* inTitle, int32_t inFlags)
    : mTitle(inTitle ? inTitle : ""), mFlags(inFlags)
{
    if (mTitle == "-")
        mFlags |= kSeparator;
}

COptionMenu::COptionMenu(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                         CBitmap* inBackground, CBitmap* inBgWhenClick, const int32_t inStyle)
    : CParamDisplay(inSize, inBackground, inStyle), mBgWhenClick(inBgWhenClick)
{
    setListener(inListener);
    setTag(inTag);
    if (mBgWhenClick)
        mBgWhenClick->remember();
}

// Deep-copies the entries so that each menu deletes only its own, and takes a fresh reference on
// the pressed picture. mPopup is not copied, so the copy starts closed.
COptionMenu::COptionMenu(const COptionMenu& inOther)
    : CParamDisplay(inOther),
      mCurrentIndex(inOther.mCurrentIndex),
      mBgWhenClick(inOther.mBgWhenClick)
{
    for (CMenuItem* item : inOther.mItems)
        mItems.push_back(new CMenuItem(*item));
    if (mBgWhenClick)
        mBgWhenClick->remember();
}

COptionMenu::~COptionMenu()
{
    closePopup();
    for (CMenuItem* item : mItems)
        delete item;
    if (mBgWhenClick)
        mBgWhenClick->forget();
}

CMenuItem* COptionMenu::addEntry(const char* inTitle, int32_t inIndex, int32_t inItemFlags)
{
    CMenuItem* item = new CMenuItem(inTitle, inItemFlags);
    if (inIndex < 0 || inIndex >= getNbEntries())
    {
        mItems.push_back(item);
    }
    else
    {
        mItems.insert(mItems.begin() + inIndex, item);
        // Keeps the same item shown: with current 2, inserting at 1 or 2 moves it to 3, while
        // inserting at 3 or later leaves it at 2.
        if (mCurrentIndex >= inIndex)
            ++mCurrentIndex;
    }
    // The value is the index of the shown entry.
    vmin = 0;
    // With 0 or 1 entries the range stays 0 to 1 instead of collapsing to 0 to 0; with 4 entries
    // it is 0 to 3.
    vmax = getNbEntries() > 1 ? static_cast<float>(getNbEntries() - 1) : 1.f;
    setDirty(true);
    return item;
}

bool COptionMenu::removeEntry(int32_t inIndex)
{
    if (inIndex < 0 || inIndex >= getNbEntries())
        return false;
    closePopup();
    delete mItems[inIndex];
    mItems.erase(mItems.begin() + inIndex);
    // Removing the shown entry leaves none shown (-1); removing one before it shifts the index
    // down so that the same item stays shown.
    if (mCurrentIndex == inIndex)
        mCurrentIndex = -1;
    else if (mCurrentIndex > inIndex)
        --mCurrentIndex;
    vmax = getNbEntries() > 1 ? static_cast<float>(getNbEntries() - 1) : 1.f;
    setDirty(true);
    return true;
}

bool COptionMenu::removeAllEntry()
{
    closePopup();
    for (CMenuItem* item : mItems)
        delete item;
    mItems.clear();
    mCurrentIndex = -1;
    vmax = 1.f;
    setDirty(true);
    return true;
}

CMenuItem* COptionMenu::getEntry(int32_t inIndex) const
{
    return inIndex >= 0 && inIndex < getNbEntries() ? mItems[inIndex] : nullptr;
}

// Maps an index to a position in mItems. Counting separators, it only checks the range; otherwise
// it walks the list skipping separators, so with A, -, B index 1 gives 2. Any index out of range
// gives -1.
int32_t COptionMenu::toAllIndex(int32_t inIndex, bool inCountSeparator) const
{
    if (inIndex < 0)
        return -1;
    if (inCountSeparator)
        return inIndex < getNbEntries() ? inIndex : -1;
    int32_t seen = 0;
    for (int32_t i = 0; i < getNbEntries(); ++i)
    {
        if (mItems[i]->isSeparator())
            continue;
        if (seen == inIndex)
            return i;
        ++seen;
    }
    return -1;
}

bool COptionMenu::setCurrent(int32_t inIndex, bool inCountSeparator)
{
    int32_t all = toAllIndex(inIndex, inCountSeparator);
    if (all < 0 || mItems[all]->isSeparator())
        return false; // no such entry: the shown one stays
    mCurrentIndex = all;
    // The qualified call bypasses any override of setValue. The value stored is the position
    // counting separators, for example 2 for B in A, -, B.
    CParamDisplay::setValue(static_cast<float>(all));
    setDirty(true);
    return true;
}

int32_t COptionMenu::getCurrentIndex(bool inCountSeparator) const
{
    if (mCurrentIndex < 0 || inCountSeparator)
        return mCurrentIndex;
    // Counts the non-separators before the current entry: with A, -, B and B shown, that gives 1.
    int32_t index = 0;
    for (int32_t i = 0; i < mCurrentIndex; ++i)
        if (!mItems[i]->isSeparator())
            ++index;
    return index;
}

CMenuItem* COptionMenu::getCurrent() const
{
    return getEntry(mCurrentIndex);
}

void COptionMenu::draw(CDrawContext* inContext)
{
    if (!(mStyle & kNoDrawStyle))
    {
        // While the list is open and a pressed picture exists, that picture takes the place of the
        // normal background and gets its own frame.
        if (mPopup && mBgWhenClick)
        {
            mBgWhenClick->draw(inContext, size);
            if (!(mStyle & kNoFrame))
            {
                inContext->setFrameColor(mFrameColor);
                inContext->drawRect(size, kDrawStroked);
            }
        }
        else
        {
            drawBack(inContext);
        }
        if (CMenuItem* item = getCurrent())
            drawText(inContext, item->getTitle());
    }
    setDirty(false);
}

CMouseEventResult COptionMenu::onMouseDown(const CPoint& inWhere, const CButtonState& inButtons)
{
    if (!(inButtons & kLButton))
        return kMouseEventNotHandled;
    CFrame* frame = getFrame();
    // Without a frame or any entries the press is still consumed, but nothing opens.
    if (!frame || mItems.empty())
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if (!mPopup)
    {
        OptionMenuPopup* popup = new OptionMenuPopup(this, inWhere);
        mPopup = popup;
        frame->setModalView(popup);
        setDirty(true);
    }
    // The list takes the following moves and the release from the frame.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void COptionMenu::chooseEntry(int32_t inIndex)
{
    CMenuItem* item = getEntry(inIndex);
    if (!item || !item->isEnabled())
        return;
    closePopup();
    beginEdit();
    // This cannot fail, because getEntry checked the range and an enabled entry is never a
    // separator.
    setCurrent(inIndex, true);
    valueChanged();
    endEdit();
}

void COptionMenu::closePopup()
{
    if (!mPopup)
        return;
    CView* popup = mPopup;
    // mPopup is cleared first, so a call back into closePopup during detach or forget returns at
    // once.
    mPopup = nullptr;
    // mPopup is only ever set in onMouseDown, to an OptionMenuPopup, so the cast holds.
    static_cast<OptionMenuPopup*>(popup)->detach();
    // The modal view is cleared only if it is still this list, so any other modal view stays in
    // place.
    if (CFrame* frame = getFrame())
        if (frame->getModalView() == popup)
            frame->setModalView(nullptr);
    popup->forget();
    setDirty(true);
}

bool COptionMenu::removed(CFrame* inFrame)
{
    closePopup();
    return CParamDisplay::removed(inFrame);
}

bool COptionMenu::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "COptionMenu") == 0) || CParamDisplay::isTypeOf(inName);
}

CBaseObject* COptionMenu::newCopy() const
{
    return new COptionMenu(*this);
}
