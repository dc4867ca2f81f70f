#include "Editor.h"

#include "BaseDLL.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "COptionMenu.h"
#include "CVerticalSlider.h"
#include "DBLabel.h"
#include "EditorTexts.h"
#include "GraphView.h"
#include "GrooveProgram.h"
#include "Help.h"
#include "Knob.h"
#include "Label.h"
#include "ParameterLaws.h"
#include "ParameterTable.h"
#include "ViewGroups.h"

#include <cmath>

namespace
{
constexpr int kBackgroundPicture = 128;
constexpr int kSliderBackPicture = 129;
constexpr int kSliderHandlePicture = 130;

// The help overlay's height, lines per page and about line height.
constexpr CCoord kHelpHeight = 284;
constexpr int32_t kHelpLinesPerPage = 14;
constexpr int32_t kAboutLineHeight = 16;

// The sliders' handles travel from this window row down.
constexpr int32_t kSliderTop = 58;

struct KnobSpec
{
    const char* mName;
    const char* mUnit;
    CColor mColour;
};

const KnobSpec kKnobSpecs[Editor::kNumKnobs] = {
    {"Grooves", "", {196, 128, 128, 255}},  {"Range", "s/ tones", {196, 128, 196, 255}},
    {"Speed", "Hz", {128, 128, 196, 255}},  {"pitch bias", "", {128, 196, 196, 255}},
    {"vol bias", "", {128, 196, 128, 255}}, {"loudest pitch", "%", {196, 196, 128, 255}},
};

CRect Normalized(CCoord inLeft, CCoord inTop, CCoord inRight, CCoord inBottom)
{
    CRect r(inLeft, inTop, inRight, inBottom);
    r.normalize();
    return r;
}

// A knob's value text: the host's display text, but whole semitones for
// "Range", where the host shows decimals.
void KnobText(int inIndex, float inValue, char* outText)
{
    if (inIndex == kRange)
        WriteWholeNumber(RangeOf(inValue), outText);
    else
        ParameterDisplay(inIndex, inValue, outText);
}

void ReleaseBitmap(CBitmap*& ioBitmap)
{
    if (ioBitmap)
        ioBitmap->forget();
    ioBitmap = nullptr;
}
} // namespace

Editor::Layout Editor::MakeLayout(double inWidth, double /*inHeight*/)
{
    const double w = inWidth;
    Layout l;
    l.a = static_cast<int>(2 * w / 9);
    l.b = (2 * l.a) / 3;
    l.c = static_cast<int>(w * 3 / 20);
    l.e = l.a + l.a / 4 + 48;
    l.g = l.b + l.b / 4 - 12;
    const int a = l.a, b = l.b, c = l.c, e = l.e, g = l.g;
    // Fractions of a cell in whole pixels, rounded down.
    const int halfG = g / 2, quarterG = g / 4, threeQuartersG = (3 * g) / 4, quarterA = a / 4;
    l.menu = Normalized(2 * a + c, e + halfG, 3 * a + c - 12, e + threeQuartersG);
    l.menuCaption = Normalized(2 * a + c, e + quarterG, 3 * a + c - 12, e + halfG);
    for (int k = 1; k <= 3; ++k)
        l.knobs[k - 1] = Normalized(c + (k - 1) * a, 48, c + k * a - 12, a + quarterA + 36);
    for (int k = 4; k <= 6; ++k)
        l.knobs[k - 1] = Normalized(c + (k - 4) * b, e, c + (k - 3) * b - 12, e + g);
    l.drySlider = Normalized(12, kSliderTop, 28, e + g);
    l.wetSlider = Normalized(c - 28, kSliderTop, c - 12, e + g);
    l.dryCaption = CRect(12, 48, 27, 57);
    l.wetCaption = Normalized(c - 28, 48, c - 13, 57);
    l.scale = Normalized(28, 48, c - 29, e + g - 1);
    l.helix = Normalized(3 * a + c, 47, w - 12, e + g);
    l.help = CRect(0, 0, w, kHelpHeight);
    l.link = CRect(w / 3, 244, w - w / 3, 262);
    return l;
}

Editor::Editor(BaseDLL* inEffect) : AEffGUIEditor(inEffect), mEffect(inEffect)
{
    mBackground = new CBitmap(kBackgroundPicture);
    rect.top = 0;
    rect.left = 0;
    rect.right = static_cast<VstInt16>(mBackground->getWidth());
    rect.bottom = static_cast<VstInt16>(mBackground->getHeight());
}

Editor::~Editor()
{
    TakeDown();
    ReleaseBitmap(mBackground);
}

bool Editor::open(void* inParent)
{
    AEffGUIEditor::open(inParent);
    // A host that opens twice without closing gets a fresh window.
    TakeDown();
    if (!mSliderBack)
        mSliderBack = new CBitmap(kSliderBackPicture);
    if (!mSliderHandle)
        mSliderHandle = new CBitmap(kSliderHandlePicture);

    const double width = mBackground->getWidth();
    const double height = mBackground->getHeight();
    frame = new CFrame(CRect(0, 0, width, height), inParent, this);
    frame->setBackground(mBackground);
    mGroups = new ViewGroups(frame);
    const Layout l = MakeLayout(width, height);

    mRenderMenu = new COptionMenu(l.menu, this, kRenderLevel, nullptr, nullptr, 0);
    mRenderMenu->setFont(kNormalFontSmall);
    mRenderMenu->setFontColor(kWhiteCColor);
    mRenderMenu->setBackColor(kBlackCColor);
    mRenderMenu->setFrameColor(kBlackCColor);
    for (int i = 0; i < kNumRenderLevels; ++i)
        mRenderMenu->addEntry(kRenderLevelEntries[i], i, CMenuItem::kNoFlags);
    mRenderMenu->setCurrent(RenderMenuEntryOf(mEffect->getParameter(kRenderLevel)), true);
    mGroups->AddView(mRenderMenu, 0);

    mRenderLabel = new Label(l.menuCaption, kCenterText);
    mRenderLabel->setFont(kNormalFontSmall);
    mRenderLabel->setFontColor(kGreyCColor);
    mRenderLabel->setBackColor(kBlackCColor);
    mRenderLabel->setFrameColor(kBlackCColor);
    mRenderLabel->SetText("Render Level");
    mGroups->AddView(mRenderLabel, 0);

    for (int tag = 1; tag <= kNumKnobs; ++tag)
    {
        const KnobSpec& spec = kKnobSpecs[tag - 1];
        mKnobs[tag - 1] = new Knob(l.knobs[tag - 1], this, tag, frame, mBackground, spec.mColour,
                                   spec.mName, spec.mUnit, CPoint(0, 0), CPoint(0, 0));
        mGroups->AddView(mKnobs[tag - 1], 0);
    }

    // The handle's top travels from kSliderTop to the row where its bottom
    // meets the slider background's.
    const int32_t lowest = static_cast<int32_t>(kSliderTop + mSliderBack->getHeight() -
                                                mSliderHandle->getHeight() - 1);
    mDrySlider = new CVerticalSlider(l.drySlider, this, kDryOutLvl, kSliderTop, lowest,
                                     mSliderHandle, mSliderBack, CPoint(0, 0), kBottom);
    mGroups->AddView(mDrySlider, 0);
    mWetSlider = new CVerticalSlider(l.wetSlider, this, kWetOutLvl, kSliderTop, lowest,
                                     mSliderHandle, mSliderBack, CPoint(0, 0), kBottom);
    mGroups->AddView(mWetSlider, 0);

    mDryLabel = new Label(l.dryCaption, kCenterText);
    mWetLabel = new Label(l.wetCaption, kCenterText);
    for (Label* caption : {mDryLabel, mWetLabel})
    {
        caption->setFont(kNormalFontVerySmall);
        caption->setFontColor(kGreyCColor);
        caption->setBackColor(kBlackCColor);
        caption->setFrameColor(kBlackCColor);
    }
    mDryLabel->SetText("dry");
    mGroups->AddView(mDryLabel, 0);
    mWetLabel->SetText("wet");
    mGroups->AddView(mWetLabel, 0);

    // The scale's top is the gain of the slider value 1.
    mDBLabel = new DBLabel(l.scale, kBlackCColor, kGreyCColor, LevelGainOf(1.0f));
    mGroups->AddView(mDBLabel, 0);

    mGraph = new GraphView(l.helix, mEffect, frame);
    mGroups->AddView(mGraph, 0);

    mHelp = new Help(l.help, l.link, mGroups, gHelpLines, gAboutLines, kHelpTitle, kAboutTitle,
                     kNumAboutLines, kHelpLinesPerPage, kAboutLineHeight, kNormalFontBig);
    frame->addView(mHelp);

    // The overlay lies below every control: closed, it shows only its tab.
    mGroups->ShowGroup(0);

    // Shown directly, not through setParameter: a value read here may be
    // older than a change another thread hands over meanwhile, which must
    // stay kept for the next idle rather than be cleared as already shown.
    for (int index = kNumGrooves; index < kNumParameters; ++index)
        ShowParameter(index, mEffect->getParameter(index));
    mIsOpen = true;
    return true;
}

void Editor::close()
{
    AEffGUIEditor::close();
    TakeDown();
}

void Editor::TakeDown()
{
    mIsOpen = false;
    if (frame)
    {
        // A help page hides group 0 from the frame; handing the group back
        // lets the frame release every view of the window.
        if (mGroups)
            mGroups->ShowGroup(0);
        frame->forget();
        frame = nullptr;
    }
    mRenderMenu = nullptr;
    mRenderLabel = nullptr;
    for (Knob*& knob : mKnobs)
        knob = nullptr;
    mDrySlider = mWetSlider = nullptr;
    mDryLabel = mWetLabel = nullptr;
    mDBLabel = nullptr;
    mGraph = nullptr;
    mHelp = nullptr;
    ReleaseBitmap(mSliderBack);
    ReleaseBitmap(mSliderHandle);
    delete mGroups;
    mGroups = nullptr;
}

void Editor::idle()
{
    AEffGUIEditor::idle();
}

void Editor::setParameter(VstInt32 inIndex, float inValue)
{
    // Other threads' changes wait for the window's thread; a closed window
    // shows nothing (opening reads every value afresh).
    if (!applyOnThisThread(inIndex))
        return;
    ShowParameter(inIndex, inValue);
}

void Editor::ShowParameter(VstInt32 inIndex, float inValue)
{
    if (!frame || inIndex < 0 || inIndex >= kNumParameters)
        return;
    if (inIndex == kRenderLevel)
    {
        // The value 1 gives 4, for which there is no entry: the menu then
        // keeps the entry it showed.
        if (mRenderMenu)
            mRenderMenu->setCurrent(RenderMenuEntryOf(inValue), true);
    }
    else if (inIndex <= kNumKnobs)
    {
        if (Knob* knob = mKnobs[inIndex - 1])
        {
            char text[Knob::kTextSize];
            KnobText(inIndex, inValue, text);
            knob->SetValueAndText(text, inValue);
            if (mIsOpen)
                knob->invalid();
        }
    }
    else if (inIndex == kDryOutLvl)
    {
        if (mDrySlider)
            mDrySlider->setValue(inValue);
    }
    else if (mWetSlider)
    {
        mWetSlider->setValue(inValue);
    }
}

void Editor::valueChanged(CControl* inControl)
{
    if (!inControl)
        return;
    const int32_t tag = inControl->getTag();
    if (tag == kRenderLevel && mRenderMenu)
    {
        const int32_t entry = mRenderMenu->getCurrentIndex(false);
        if (entry < 0)
            return;
        mEffect->setParameterAutomated(kRenderLevel, RenderLevelOfMenuEntry(entry));
    }
    else if (tag > kRenderLevel && tag < kNumParameters)
    {
        mEffect->setParameterAutomated(tag, inControl->getValue());
    }
}
