/*
 * Keeps the caption in a buffer inside the control. SetText fills it and marks the control dirty,
 * and draw paints the filled background, then the frame, then the text, so the text lands on top.
 */
#include "Label.h"

#include <cstring>

Label::Label(const CRect& inSize, int32_t inAlign)
    : CParamDisplay(inSize, nullptr, 0), mText{}, mAlign(inAlign)
{
}

Label::Label(const Label& inOther) : CParamDisplay(inOther), mAlign(inOther.mAlign)
{
    std::memcpy(mText, inOther.mText, sizeof(mText));
}

bool Label::isTypeOf(const char* inName) const
{
    return (inName != nullptr && std::strcmp(inName, "Label") == 0) ||
           CParamDisplay::isTypeOf(inName);
}

CBaseObject* Label::newCopy() const
{
    return new Label(*this);
}

void Label::SetText(const char* inText)
{
    // Counts at most 99 characters, so a longer text is cut and the terminator always fits.
    size_t length = 0;
    if (inText != nullptr)
        while (length < kTextSize - 1 && inText[length] != '\0')
            ++length;
    if (length > 0)
        std::memcpy(mText, inText, length);
    mText[length] = '\0';
    setDirty(true);
}

void Label::draw(CDrawContext* inContext)
{
    if (inContext == nullptr)
        return;
    inContext->setFillColor(mBackColor);
    inContext->drawRect(size, kDrawFilled);
    inContext->setFrameColor(mFrameColor);
    inContext->drawRect(size, kDrawStroked);
    inContext->setFont(mFontID, 0, -1);
    inContext->setFontColor(mFontColor);
    // Values outside 0 to 2 clamp to the nearer end: -3 draws left-aligned and 7 draws
    // right-aligned.
    const CHoriTxtAlign align =
        mAlign <= kLeftText ? kLeftText : (mAlign >= kRightText ? kRightText : kCenterText);
    inContext->drawString(mText, size, align, true);
}
