/*
 * Stores a label's text in its fixed buffer and draws it through the display's shared drawShowing
 * path in place of the value.
 */
#include "CTextLabel.h"

#include <cstring>

CTextLabel::CTextLabel(const CRect& inSize, const char* inText, CBitmap* inBackground,
                       const int32_t inStyle)
    : CParamDisplay(inSize, inBackground, inStyle)
{
    mText[0] = 0;
    setText(inText);
}

void CTextLabel::setText(const char* inText)
{
    // Cut at kMaxText - 1 bytes, but never inside a UTF-8 sequence.
    size_t length = inText ? std::strlen(inText) : 0;
    if (length > kMaxText - 1)
    {
        length = kMaxText - 1;
        // Backs off while the byte at the cut is a UTF-8 continuation byte (top bits 10), so the
        // cut falls before that character's lead byte and the whole character is dropped.
        while (length > 0 && (static_cast<unsigned char>(inText[length]) & 0xC0) == 0x80)
            --length;
    }
    if (length > 0)
        std::memcpy(mText, inText, length);
    // Null or empty input leaves an empty string.
    mText[length] = 0;
    setDirty(true);
}

void CTextLabel::draw(CDrawContext* inContext)
{
    drawShowing(inContext, mText);
}

bool CTextLabel::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "CTextLabel") == 0) || CParamDisplay::isTypeOf(inName);
}

CBaseObject* CTextLabel::newCopy() const
{
    return new CTextLabel(*this);
}
