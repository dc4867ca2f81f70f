// The fixed decibel scale between the dry and wet sliders: the figures 1, 0,
// -1, -2, -3, -5 and -10 dB and the mark "-oo" for silence, each at the
// height where its gain lies when the gain runs linearly from 0 near the
// scale's bottom to the sliders' maximum gain near its top. A view only: it
// reports nothing and takes no mouse input.
#pragma once

#include "CColor.h"
#include "CControl.h"

#include <cstdint>

class DBLabel : public CControl
{
public:
    static constexpr int kNumMarks = 8;
    // Pixels between the scale's ends and the gains 0 and inMaxGain, and the
    // height of each figure's text band.
    static constexpr int kMargin = 10;
    static constexpr int kBandHeight = 10;

    DBLabel(const CRect& inSize, const CColor& inBackColour, const CColor& inTextColour,
            float inMaxGain);
    DBLabel(const DBLabel& inOther) = default;
    ~DBLabel() override = default;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;
    void draw(CDrawContext* inContext) override;

    // The top of mark inIndex's text band, in window pixels, and its text.
    int32_t MarkTop(int inIndex) const { return mMarkY[inIndex]; }
    static const char* MarkText(int inIndex);

protected:
    CColor mBackColour;
    CColor mTextColour;
    int32_t mMarkY[kNumMarks];
};
