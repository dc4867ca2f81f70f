#include "CFontDesc.h"

#include <cstring>

CFontDesc::CFontDesc(const char* inName, CCoord inSize, int32_t inStyle)
    : mName(inName ? inName : ""), mSize(inSize), mStyle(inStyle) {}

CFontDesc::CFontDesc(const CFontDesc& inOther)
    : CBaseObject(inOther), mName(inOther.mName), mSize(inOther.mSize), mStyle(inOther.mStyle) {}

bool CFontDesc::isTypeOf(const char* inName) const {
    return (inName && std::strcmp(inName, "CFontDesc") == 0) || CBaseObject::isTypeOf(inName);
}

namespace {
// Never deleted: views and contexts keep pointers to the stock fonts for as
// long as the library is loaded.
CFontDesc* stockFont(const char* inName, CCoord inSize) {
    return new CFontDesc(inName, inSize, kNormalFace);
}
}  // namespace

const CFontRef kSystemFont = stockFont("Lucida Grande", 12);
const CFontRef kNormalFontVeryBig = stockFont("Arial", 18);
const CFontRef kNormalFontBig = stockFont("Arial", 14);
const CFontRef kNormalFont = stockFont("Arial", 12);
const CFontRef kNormalFontSmall = stockFont("Arial", 11);
const CFontRef kNormalFontSmaller = stockFont("Arial", 10);
const CFontRef kNormalFontVerySmall = stockFont("Arial", 9);
