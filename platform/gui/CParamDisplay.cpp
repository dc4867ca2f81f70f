/*
 * Draws a control as a background, an optional frame and a line of text, and keeps the font,
 * colours, alignment and style that this drawing uses. Each setter stores its value and marks the
 * view dirty. draw formats the value and passes it to drawShowing, which subclasses reuse with
 * their own text. The display holds one reference on its font from construction to destruction.
 */
#include "CParamDisplay.h"

#include "CBitmap.h"

#include <cstdio>
#include <cstring>

CParamDisplay::CParamDisplay(const CRect& inSize, CBitmap* inBackground, const int32_t inStyle)
    : CControl(inSize, nullptr, 0, inBackground), mFontID(kNormalFont), mStyle(inStyle)
{
    mFontID->remember();
}

CParamDisplay::CParamDisplay(const CParamDisplay& inOther)
    : CControl(inOther),
      mFontID(inOther.mFontID),
      mFontColor(inOther.mFontColor),
      mBackColor(inOther.mBackColor),
      mFrameColor(inOther.mFrameColor),
      mHoriAlign(inOther.mHoriAlign),
      mStyle(inOther.mStyle),
      mTextTransparent(inOther.mTextTransparent)
{
    mFontID->remember();
}

CParamDisplay::~CParamDisplay()
{
    mFontID->forget();
}

void CParamDisplay::setFont(CFontRef inFont)
{
    if (!inFont)
        return;
    // Remembering the new font before forgetting the old one keeps it alive when inFont is the
    // font already held.
    inFont->remember();
    mFontID->forget();
    mFontID = inFont;
    setDirty(true);
}

void CParamDisplay::setFontColor(const CColor& inColor)
{
    mFontColor = inColor;
    setDirty(true);
}

void CParamDisplay::setBackColor(const CColor& inColor)
{
    mBackColor = inColor;
    setDirty(true);
}

void CParamDisplay::setFrameColor(const CColor& inColor)
{
    mFrameColor = inColor;
    setDirty(true);
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign inAlign)
{
    mHoriAlign = inAlign;
    setDirty(true);
}

void CParamDisplay::setStyle(int32_t inStyle)
{
    mStyle = inStyle;
    setDirty(true);
}

void CParamDisplay::setTextTransparency(bool inTransparent)
{
    mTextTransparent = inTransparent;
    setDirty(true);
}

void CParamDisplay::drawBack(CDrawContext* inContext)
{
    // A background picture takes priority over the back colour; with no picture and transparency
    // on, no background is drawn. The frame is drawn in every case unless kNoFrame is set.
    if (getBackground())
    {
        getBackground()->draw(inContext, size);
    }
    else if (!mTextTransparent)
    {
        inContext->setFillColor(mBackColor);
        inContext->drawRect(size, kDrawFilled);
    }
    if (!(mStyle & kNoFrame))
    {
        inContext->setFrameColor(mFrameColor);
        inContext->drawRect(size, kDrawStroked);
    }
}

void CParamDisplay::drawText(CDrawContext* inContext, const char* inString)
{
    if (mStyle & kNoTextStyle)
        return;
    inContext->setFont(mFontID);
    inContext->setFontColor(mFontColor);
    inContext->drawString(inString, size, mHoriAlign, true);
}

void CParamDisplay::drawShowing(CDrawContext* inContext, const char* inString)
{
    if (mStyle & kNoDrawStyle)
        return;
    drawBack(inContext);
    drawText(inContext, inString);
    setDirty(false);
}

void CParamDisplay::draw(CDrawContext* inContext)
{
    char text[32];
    // Shows two decimals, so 0.5 appears as 0.50; snprintf cuts anything longer than 31
    // characters.
    std::snprintf(text, sizeof(text), "%2.2f", static_cast<double>(getValue()));
    drawShowing(inContext, text);
}

bool CParamDisplay::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "CParamDisplay") == 0) || CControl::isTypeOf(inName);
}

CBaseObject* CParamDisplay::newCopy() const
{
    return new CParamDisplay(*this);
}
