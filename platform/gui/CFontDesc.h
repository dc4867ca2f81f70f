// A font: a family name, a size in pixels and a style. Text goes through
// fontconfig, which lays "Arial" out with its metric twin Liberation Sans.
#pragma once

#include "CBaseObject.h"
#include "CPoint.h"

#include <string>

enum CTxtFace
{
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
};

class CFontDesc : public CBaseObject
{
public:
    CFontDesc(const char* inName = nullptr, CCoord inSize = 0, int32_t inStyle = kNormalFace);
    CFontDesc(const CFontDesc& inOther);

    const char* getName() const { return mName.c_str(); }
    CCoord getSize() const { return mSize; }
    int32_t getStyle() const { return mStyle; }
    void setName(const char* inName) { mName = inName ? inName : ""; }
    void setSize(CCoord inSize) { mSize = inSize; }
    void setStyle(int32_t inStyle) { mStyle = inStyle; }

    bool isTypeOf(const char* inName) const override;

private:
    std::string mName;
    CCoord mSize;
    int32_t mStyle;
};

typedef CFontDesc* CFontRef;

// Stock fonts; they live as long as the library is loaded.
extern const CFontRef kSystemFont;          // "Lucida Grande" 12 (fontconfig picks a stand-in)
extern const CFontRef kNormalFontVeryBig;   // "Arial" 18
extern const CFontRef kNormalFontBig;       // "Arial" 14
extern const CFontRef kNormalFont;          // "Arial" 12
extern const CFontRef kNormalFontSmall;     // "Arial" 11
extern const CFontRef kNormalFontSmaller;   // "Arial" 10
extern const CFontRef kNormalFontVerySmall; // "Arial" 9
