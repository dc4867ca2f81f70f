// A control that shows its value as text: by default white "Arial" 12 on
// black with a black frame, centred.
#pragma once

#include "CControl.h"

// Display styles.
enum CParamDisplayStyle
{
    kNoFrame = 1 << 2,     // no frame is drawn
    kNoTextStyle = 1 << 3, // no text is drawn
    kNoDrawStyle = 1 << 4, // nothing is drawn
};

class CParamDisplay : public CControl
{
public:
    CParamDisplay(const CRect& inSize, CBitmap* inBackground = nullptr, const int32_t inStyle = 0);
    CParamDisplay(const CParamDisplay& inOther);
    ~CParamDisplay() override;

    virtual void setFont(CFontRef inFont);
    CFontRef getFont() const { return mFontID; }
    virtual void setFontColor(const CColor& inColor);
    CColor getFontColor() const { return mFontColor; }
    virtual void setBackColor(const CColor& inColor);
    CColor getBackColor() const { return mBackColor; }
    virtual void setFrameColor(const CColor& inColor);
    CColor getFrameColor() const { return mFrameColor; }
    virtual void setHoriAlign(CHoriTxtAlign inAlign);
    CHoriTxtAlign getHoriAlign() const { return mHoriAlign; }
    virtual void setStyle(int32_t inStyle);
    int32_t getStyle() const { return mStyle; }
    virtual void setTextTransparency(bool inTransparent);
    bool getTextTransparency() const { return mTextTransparent; }

    // Background (picture or back colour), frame, then the value as text.
    void draw(CDrawContext* inContext) override;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;

protected:
    void drawBack(CDrawContext* inContext);
    void drawText(CDrawContext* inContext, const char* inString);
    // The whole display (background, frame, text) showing inString, unless
    // its style draws nothing.
    void drawShowing(CDrawContext* inContext, const char* inString);

    CFontRef mFontID;
    CColor mFontColor = kWhiteCColor;
    CColor mBackColor = kBlackCColor;
    CColor mFrameColor = kBlackCColor;
    CHoriTxtAlign mHoriAlign = kCenterText;
    int32_t mStyle;
    bool mTextTransparent = false;
};
