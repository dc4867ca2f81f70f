/*
 * Builds and runs the panel that edits one control point: a grid of captions, eight numeric value
 * fields and two LFO shape selectors, laid out by fractions of the panel's size. Each field is
 * tagged inTag plus its parameter kind k, so a listener can tell which parameter of the point
 * changed, and SetParamValue and SetHighlight find a field back from k. The panel holds one
 * reference to every child; copies share the same children and take their own references. Attach
 * and Detach add or remove the panel and its children in ViewGroups group 0 as one unit, and
 * mAttached stops either from running twice.
 */
#include "CPParamEdit.h"

#include "CPParams.h"
#include "Label.h"
#include "MyValueEdit.h"
#include "PointParamLaws.h"
#include "ViewGroups.h"
#include "WaveShapeEdit.h"

#include <cstring>
#include <iterator>

namespace
{
const CColor kCaptionGrey = {127, 127, 127, 255};

// The children in field order are the captions and the value fields, then
// the selectors of the two LFO shapes, which are no value fields. The panel
// draws those before the selectors over its box itself.
constexpr int kNumShapeSelectors = CPParams::kPitchLfoShape - CPParams::kPanLfoShape + 1;
// Child lists the shape selectors last, so subtracting them leaves the count of children that draw
// walks.
constexpr int kNumCaptionsAndValueFields = CPParamEdit::kNumChildren - kNumShapeSelectors;

// A position within the panel: the fraction of the panel's size, formed in
// single precision, added to the edge, then cut to a whole pixel.
int At(CCoord inEdge, float inSize, float inFraction)
{
    // The product stays in float before widening, and the sum is truncated, not rounded: edge 10,
    // size 80 and fraction 0.33 give 10 + 26.4 = 36.4, stored as 36.
    return static_cast<int>(inEdge + static_cast<double>(inFraction * inSize));
}

void StyleCaption(Label* ioLabel)
{
    ioLabel->setFrameColor(kBlackCColor);
    ioLabel->setBackColor(kBlackCColor);
    ioLabel->setFontColor(kCaptionGrey);
    ioLabel->setFont(kNormalFontVerySmall);
}

void StyleValueEdit(MyValueEdit* ioField)
{
    ioField->setFrameColor(kBlackCColor);
    ioField->setBackColor(kBlackCColor);
    ioField->setFontColor(kGreenCColor);
    ioField->setFont(kNormalFontVerySmall);
    ioField->setValue(0.0f);
}
} // namespace

CPParamEdit::CPParamEdit(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                         int32_t inPointIndex, CBitmap* inSine, CBitmap* inSaw, CBitmap* inSquare)
    : CControl(inSize, inListener, inTag, nullptr), mPointIndex(inPointIndex), mAttached(false)
{
    const CCoord l = inSize.left;
    const CCoord t = inSize.top;
    // Width and height are cut to whole pixels before any fraction is taken of them.
    const float W = static_cast<float>(static_cast<int>(inSize.right - inSize.left));
    const float H = static_cast<float>(static_cast<int>(inSize.bottom - inSize.top));
    // Columns a to f hold the row captions, then the home, amp, freq, phase and wave fields; rows
    // y0, y1 and y2 hold the column captions, the pan LFO fields and the pitch LFO fields.
    const int a = At(l, W, 0.015f), b = At(l, W, 0.21f), c = At(l, W, 0.36f);
    const int d = At(l, W, 0.52f), e = At(l, W, 0.68f), f = At(l, W, 0.83f);
    const int y0 = At(t, H, 0.03f), y1 = At(t, H, 0.33f), y2 = At(t, H, 0.67f);
    const int cw = static_cast<int>(0.15f * W);
    const int ch = static_cast<int>(0.25f * H);
    // The row captions are a fifth wider than a cell: with cw 60 they are 72 pixels wide.
    const int captionWidth = 6 * cw / 5;
    auto cell = [cw, ch](int inX, int inY)
    {
        return CRect(inX, inY, inX + cw, inY + ch);
    };

    mPitchLfoCaption = new Label(CRect(a, y2, a + captionWidth, y2 + ch), kCenterText);
    mPanLfoCaption = new Label(CRect(a, y1, a + captionWidth, y1 + ch), kCenterText);
    mHomeCaption = new Label(cell(b, y0), kCenterText);
    mAmpCaption = new Label(cell(c, y0), kCenterText);
    mFreqCaption = new Label(cell(d, y0), kCenterText);
    mPhaseCaption = new Label(cell(e, y0), kCenterText);
    mWaveCaption = new Label(cell(f, y0), kCenterText);
    Label* const captions[] = {mPitchLfoCaption, mPanLfoCaption, mHomeCaption, mAmpCaption,
                               mFreqCaption,     mPhaseCaption,  mWaveCaption};
    const char* const texts[] = {"pitch LFO", "pan LFO", "home", "amp", "freq", "phase", "wave"};
    // texts must stay in the same order as captions, index for index.
    for (int i = 0; i < 7; ++i)
        captions[i]->SetText(texts[i]);
    for (Label* caption : captions)
        StyleCaption(caption);

    // A value field spans the display values of its parameter.
    auto field = [&](int inX, int inY, int inK)
    {
        // The tag inTag + inK lets the listener recover the parameter kind; the field's range is
        // that kind's display range from kPointParamLaws.
        MyValueEdit* edit =
            new MyValueEdit(cell(inX, inY), inListener, inTag + inK, nullptr, nullptr);
        edit->setMin(kPointParamLaws[inK].mMinDisplay);
        edit->setMax(kPointParamLaws[inK].mMaxDisplay);
        return edit;
    };
    mPitchEdit = field(b, y2, CPParams::kPitch);
    mPanEdit = field(b, y1, CPParams::kPan);
    mPitchLfoFreqEdit = field(d, y2, CPParams::kPitchLfoFreq);
    mPitchLfoAmpEdit = field(c, y2, CPParams::kPitchLfoAmp);
    mPitchLfoPhaseEdit = field(e, y2, CPParams::kPitchLfoPhase);
    mPanLfoFreqEdit = field(d, y1, CPParams::kPanLfoFreq);
    mPanLfoAmpEdit = field(c, y1, CPParams::kPanLfoAmp);
    mPanLfoPhaseEdit = field(e, y1, CPParams::kPanLfoPhase);
    MyValueEdit* const fields[] = {mPitchEdit,       mPanEdit,           mPitchLfoFreqEdit,
                                   mPitchLfoAmpEdit, mPitchLfoPhaseEdit, mPanLfoFreqEdit,
                                   mPanLfoAmpEdit,   mPanLfoPhaseEdit};
    for (MyValueEdit* valueField : fields)
        StyleValueEdit(valueField);

    // The shape selectors are tagged the same way but get no display range and no value-field
    // styling.
    mPitchLfoShapeEdit = new WaveShapeEdit(
        cell(f, y2), inListener, inTag + CPParams::kPitchLfoShape, inSine, inSaw, inSquare);
    mPanLfoShapeEdit = new WaveShapeEdit(cell(f, y1), inListener, inTag + CPParams::kPanLfoShape,
                                         inSine, inSaw, inSquare);
}

CPParamEdit::CPParamEdit(const CPParamEdit& inOther)
    : CControl(inOther),
      mPointIndex(inOther.mPointIndex),
      mAttached(inOther.mAttached),
      mPitchLfoCaption(inOther.mPitchLfoCaption),
      mPanLfoCaption(inOther.mPanLfoCaption),
      mHomeCaption(inOther.mHomeCaption),
      mAmpCaption(inOther.mAmpCaption),
      mFreqCaption(inOther.mFreqCaption),
      mPhaseCaption(inOther.mPhaseCaption),
      mWaveCaption(inOther.mWaveCaption),
      mPitchEdit(inOther.mPitchEdit),
      mPanEdit(inOther.mPanEdit),
      mPitchLfoFreqEdit(inOther.mPitchLfoFreqEdit),
      mPitchLfoAmpEdit(inOther.mPitchLfoAmpEdit),
      mPitchLfoPhaseEdit(inOther.mPitchLfoPhaseEdit),
      mPanLfoFreqEdit(inOther.mPanLfoFreqEdit),
      mPanLfoAmpEdit(inOther.mPanLfoAmpEdit),
      mPanLfoPhaseEdit(inOther.mPanLfoPhaseEdit),
      mPitchLfoShapeEdit(inOther.mPitchLfoShapeEdit),
      mPanLfoShapeEdit(inOther.mPanLfoShapeEdit)
{
    // The copy shares its children with the original, so it takes one more reference to each here,
    // balanced by the forget in its own destructor.
    for (int i = 0; i < kNumChildren; ++i)
        Child(i)->remember();
}

CPParamEdit::~CPParamEdit()
{
    // Releases this panel's reference to each child; a child still held by a copy lives on.
    for (int i = 0; i < kNumChildren; ++i)
        Child(i)->forget();
}

CView* CPParamEdit::Child(int inIndex) const
{
    // draw relies on this order: captions, then value fields, with the two shape selectors last.
    CView* const children[kNumChildren] = {
        mPitchLfoCaption,   mPanLfoCaption,     mHomeCaption,    mAmpCaption,    mFreqCaption,
        mPhaseCaption,      mWaveCaption,       mPitchEdit,      mPanEdit,       mPitchLfoFreqEdit,
        mPitchLfoAmpEdit,   mPitchLfoPhaseEdit, mPanLfoFreqEdit, mPanLfoAmpEdit, mPanLfoPhaseEdit,
        mPitchLfoShapeEdit, mPanLfoShapeEdit};
    return children[inIndex];
}

MyValueEdit* CPParamEdit::ValueField(int32_t inK) const
{
    // The value field of each numeric point parameter, by k.
    static constexpr MyValueEdit* CPParamEdit::*kValueFields[] = {
        &CPParamEdit::mPanEdit,         &CPParamEdit::mPitchEdit,
        &CPParamEdit::mPanLfoFreqEdit,  &CPParamEdit::mPitchLfoFreqEdit,
        &CPParamEdit::mPanLfoAmpEdit,   &CPParamEdit::mPitchLfoAmpEdit,
        &CPParamEdit::mPanLfoPhaseEdit, &CPParamEdit::mPitchLfoPhaseEdit};
    if (inK < 0 || inK >= static_cast<int32_t>(std::size(kValueFields)))
        return nullptr;
    return this->*kValueFields[inK];
}

CControl* CPParamEdit::GetField(int32_t inK) const
{
    // Shape kinds are checked first, so they reach their selectors and never the value table.
    if (inK == CPParams::kPanLfoShape)
        return mPanLfoShapeEdit;
    if (inK == CPParams::kPitchLfoShape)
        return mPitchLfoShapeEdit;
    return ValueField(inK);
}

void CPParamEdit::SetParamValue(int32_t inK, float inValue)
{
    if (CControl* field = GetField(inK))
        field->setValue(inValue);
}

void CPParamEdit::SetHighlight(int32_t inK, bool inOn)
{
    // Only value fields highlight; a k with no value field does nothing.
    if (MyValueEdit* field = ValueField(inK))
        field->SetHighlight(inOn);
}

void CPParamEdit::Attach(ViewGroups* inGroups)
{
    // A second Attach or a null group set is ignored, so no view is added twice.
    if (mAttached || inGroups == nullptr)
        return;
    inGroups->AddView(this, 0);
    for (int i = 0; i < kNumChildren; ++i)
        inGroups->AddView(Child(i), 0);
    mAttached = true;
}

void CPParamEdit::Detach(ViewGroups* inGroups)
{
    if (!mAttached || inGroups == nullptr)
        return;
    // Children leave before the panel, the reverse of the order in Attach.
    for (int i = 0; i < kNumChildren; ++i)
        inGroups->RemoveView(Child(i), 0);
    inGroups->RemoveView(this, 0);
    mAttached = false;
}

bool CPParamEdit::isTypeOf(const char* inName) const
{
    // Matches its own class name; any other name goes to the base's check.
    return (inName != nullptr && std::strcmp(inName, "CPParamEdit") == 0) ||
           CControl::isTypeOf(inName);
}

CBaseObject* CPParamEdit::newCopy() const
{
    return new CPParamEdit(*this);
}

void CPParamEdit::draw(CDrawContext* inContext)
{
    inContext->setFrameColor(kBlackCColor);
    inContext->setFillColor(kBlackCColor);
    inContext->drawRect(size, kDrawFilledAndStroked);

    const float W = static_cast<float>(static_cast<int>(size.right - size.left));
    const float H = static_cast<float>(static_cast<int>(size.bottom - size.top));
    // The disc takes the same corner as column a and row y0 in the constructor, and its sides are
    // a quarter of the height.
    const double x = size.left + static_cast<double>(0.015f * W);
    const double y = size.top + static_cast<double>(0.03f * H);
    const double s = 0.25f * H;
    const CRect disc(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + s),
                     static_cast<int>(y + s));
    inContext->setFillColor(kWhiteCColor);
    inContext->drawEllipse(disc, kDrawFilled);
    // Point index 0 shows as 1, so this single character covers indexes 0 to 8.
    const char digit[2] = {static_cast<char>('1' + mPointIndex), '\0'};
    inContext->setFontColor(kBlackCColor);
    inContext->setFont(kNormalFontVerySmall);
    inContext->drawString(digit, disc, kCenterText, true);

    // Only the captions and value fields are drawn here; the loop stops before the shape selectors
    // at the end of Child's list.
    for (int i = 0; i < kNumCaptionsAndValueFields; ++i)
        Child(i)->draw(inContext);
}
