#pragma once

// A static caption: a parameter display that draws a text of its own,
// aligned as chosen when it is made, in the display's colours and font
// (white "Arial" 12 on black with a black frame unless the window sets
// others).

#include "CParamDisplay.h"

#include <cstdint>

class Label : public CParamDisplay
{
public:
    // Bytes of the caption, terminator included.
    static constexpr int32_t kTextSize = 100;

    // inAlign is a CHoriTxtAlign: 0 left, 1 centre, 2 right.
    Label(const CRect& inSize, int32_t inAlign);
    Label(const Label& inOther);
    ~Label() override = default;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;
    void draw(CDrawContext* inContext) override;

    // Replaces the caption (cut to kTextSize - 1 characters; null empties
    // it) and has the label redrawn at the window's next idle.
    void SetText(const char* inText);

protected:
    char mText[kTextSize];
    int32_t mAlign;
};
