// A pop-up menu: shows its current entry; a left press opens the list of
// entries, drawn inside our own window over every view. A press (or a
// release after a drag) on an entry chooses it, which reports the new value
// with a begin and end of an edit; a press outside the list closes it.
#pragma once

#include "CParamDisplay.h"

#include <string>
#include <vector>

class CMenuItem
{
public:
    enum Flags
    {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kTitle = 1 << 1,
        kChecked = 1 << 2,
        kSeparator = 1 << 3,
    };
    CMenuItem(const char* inTitle, int32_t inFlags = kNoFlags);

    const char* getTitle() const { return mTitle.c_str(); }
    int32_t getFlags() const { return mFlags; }
    // A title "-" is a separator too.
    bool isSeparator() const { return (mFlags & kSeparator) != 0; }
    bool isEnabled() const { return (mFlags & (kDisabled | kTitle | kSeparator)) == 0; }

private:
    std::string mTitle;
    int32_t mFlags;
};

class COptionMenu : public CParamDisplay
{
public:
    COptionMenu(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                CBitmap* inBackground = nullptr, CBitmap* inBgWhenClick = nullptr,
                const int32_t inStyle = 0);
    COptionMenu(const COptionMenu& inOther);
    ~COptionMenu() override;

    // Inserts an entry at inIndex (-1 or beyond the end: appends). Returns
    // the entry, owned by the menu.
    CMenuItem* addEntry(const char* inTitle, int32_t inIndex = -1,
                        int32_t inItemFlags = CMenuItem::kNoFlags);
    bool removeEntry(int32_t inIndex);
    bool removeAllEntry();
    int32_t getNbEntries() const { return static_cast<int32_t>(mItems.size()); }
    CMenuItem* getEntry(int32_t inIndex) const;

    // Shows entry inIndex (counted with or without the separators). An
    // index that names no selectable entry keeps the entry shown before.
    virtual bool setCurrent(int32_t inIndex, bool inCountSeparator = true);
    virtual int32_t getCurrentIndex(bool inCountSeparator = false) const;
    CMenuItem* getCurrent() const;

    void draw(CDrawContext* inContext) override;
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override;

    // Whether the pop-up list is open now.
    bool isPopupOpen() const { return mPopup != nullptr; }
    // Chooses entry inIndex (counting separators) as the list does.
    void chooseEntry(int32_t inIndex);
    void closePopup();

    bool removed(CFrame* inFrame) override;
    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;

private:
    int32_t toAllIndex(int32_t inIndex, bool inCountSeparator) const;

    std::vector<CMenuItem*> mItems;
    int32_t mCurrentIndex = -1; // counting separators, -1 for none
    CBitmap* mBgWhenClick;
    CView* mPopup = nullptr; // the open list, shown by the frame
};
