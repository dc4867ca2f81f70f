// An RGBA colour, eight bits per channel, alpha 255 opaque.
#pragma once

#include <cstdint>

// A plain aggregate, so brace lists fill red, green, blue and alpha in that order, and a default
// one is opaque black.
struct CColor
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    // Colours are equal only when all four channels match, so two fully transparent colours of
    // different hue compare unequal.
    bool operator==(const CColor& inOther) const
    {
        return red == inOther.red && green == inOther.green && blue == inOther.blue &&
               alpha == inOther.alpha;
    }
    bool operator!=(const CColor& inOther) const { return !(*this == inOther); }
};

// MakeCColor(255) gives opaque red.
inline CColor MakeCColor(uint8_t inRed = 0, uint8_t inGreen = 0, uint8_t inBlue = 0,
                         uint8_t inAlpha = 255)
{
    CColor c;
    c.red = inRed;
    c.green = inGreen;
    c.blue = inBlue;
    c.alpha = inAlpha;
    return c;
}

// Stock colours.
const CColor kTransparentCColor = {255, 255, 255, 0};
const CColor kBlackCColor = {0, 0, 0, 255};
const CColor kWhiteCColor = {255, 255, 255, 255};
const CColor kGreyCColor = {127, 127, 127, 255};
const CColor kRedCColor = {255, 0, 0, 255};
const CColor kGreenCColor = {0, 255, 0, 255};
const CColor kBlueCColor = {0, 0, 255, 255};
const CColor kYellowCColor = {255, 255, 0, 255};
const CColor kCyanCColor = {0, 255, 255, 255};
const CColor kMagentaCColor = {255, 0, 255, 255};
