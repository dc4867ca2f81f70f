// A display that shows a text of its own instead of its value. The text
// lives in a fixed buffer (at most 255 bytes), so that a setText that races
// with a drawing can at worst show a mixed text for one frame, never crash.
#pragma once

#include "CParamDisplay.h"

class CTextLabel : public CParamDisplay
{
public:
    CTextLabel(const CRect& inSize, const char* inText = nullptr, CBitmap* inBackground = nullptr,
               const int32_t inStyle = 0);
    CTextLabel(const CTextLabel& inOther) = default;

    // Copies the text and marks the label dirty.
    virtual void setText(const char* inText);
    virtual const char* getText() const { return mText; }

    void draw(CDrawContext* inContext) override;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;

protected:
    static const int kMaxText = 256;
    char mText[kMaxText];
};
