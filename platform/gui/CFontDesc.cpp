#include "CFontDesc.h"

#include <cstring>

CFontDesc::CFontDesc(const char* inName, CCoord inSize, int32_t inStyle)
    : mName(inName ? inName : ""), mSize(inSize), mStyle(inStyle)
{
}

CFontDesc::CFontDesc(const CFontDesc& inOther)
    : CBaseObject(inOther), mName(inOther.mName), mSize(inOther.mSize), mStyle(inOther.mStyle)
{
}

bool CFontDesc::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "CFontDesc") == 0) || CBaseObject::isTypeOf(inName);
}

namespace
{
// Static objects, not heap ones, so that a plug-in unloaded by its host
// leaves nothing behind. Their count never falls to zero: every user
// remembers before it forgets.
CFontDesc gSystemFont("Lucida Grande", 12);
CFontDesc gArial18("Arial", 18);
CFontDesc gArial14("Arial", 14);
CFontDesc gArial12("Arial", 12);
CFontDesc gArial11("Arial", 11);
CFontDesc gArial10("Arial", 10);
CFontDesc gArial9("Arial", 9);
} // namespace

const CFontRef kSystemFont = &gSystemFont;
const CFontRef kNormalFontVeryBig = &gArial18;
const CFontRef kNormalFontBig = &gArial14;
const CFontRef kNormalFont = &gArial12;
const CFontRef kNormalFontSmall = &gArial11;
const CFontRef kNormalFontSmaller = &gArial10;
const CFontRef kNormalFontVerySmall = &gArial9;
