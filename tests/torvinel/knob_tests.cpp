// The knob on a frame of our toolkit that draws into a picture: its
// geometry, what a drag reports, and what it draws.
#include "Knob.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

const CColor kRed = MakeCColor(196, 128, 128);
const CColor kBackdrop = MakeCColor(10, 20, 30);
const CRect kKnobRect(20, 10, 128, 148); // 108 wide, 138 high, as in the window

// Records every report and edit gesture of the knob.
class Recorder : public CControlListener, public VSTGUIEditorInterface
{
public:
    void valueChanged(CControl* inControl) override { mReports.push_back(inControl->getValue()); }
    void beginEdit(int32_t) override { ++mBegins; }
    void endEdit(int32_t) override { ++mEnds; }
    std::vector<float> mReports;
    int mBegins = 0;
    int mEnds = 0;
};

class KnobOnFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFrame = new CFrame(CRect(0, 0, 150, 160), nullptr, &mRecorder);
        mBackground = new CBitmap(150, 160);
        mKnob = new Knob(kKnobRect, &mRecorder, 3, mFrame, mBackground, kRed, "Range", "%",
                         CPoint(0, 0), CPoint(0, 0));
        mFrame->addView(mKnob);
    }
    void TearDown() override
    {
        mFrame->forget();
        mBackground->forget();
    }

    void Press(CCoord inY, int32_t inButtons = kLButton)
    {
        mFrame->onMouseDown(CPoint(70, inY), inButtons);
    }
    void Move(CCoord inY, int32_t inButtons = kLButton)
    {
        mFrame->onMouseMoved(CPoint(70, inY), inButtons);
    }
    void Release(CCoord inY) { mFrame->onMouseUp(CPoint(70, inY), kLButton); }

    // The frame's picture over a plain backdrop.
    CDrawContext* Draw()
    {
        CDrawContext* picture = mFrame->getPicture();
        picture->setFillColor(kBackdrop);
        picture->drawRect(CRect(0, 0, 150, 160), kDrawFilled);
        mKnob->draw(picture);
        return picture;
    }

    Recorder mRecorder;
    CFrame* mFrame = nullptr;
    CBitmap* mBackground = nullptr;
    Knob* mKnob = nullptr;
};

TEST_F(KnobOnFrame, GeometryComesFromTheRectangle)
{
    EXPECT_EQ(mKnob->GetTextHeight(), 30);
    EXPECT_EQ(mKnob->Radius(), 54);
    EXPECT_EQ(mKnob->Centre(), CPoint(74, 94));
    // The pointer is two pixels short of the rim.
    const CPoint up = mKnob->PointerEnd(0.5f);
    EXPECT_NEAR(up.x, 74, 1e-4);
    EXPECT_NEAR(up.y, 94 - 52, 1e-4);
    EXPECT_TRUE(mKnob->isTypeOf("Knob"));
    EXPECT_TRUE(mKnob->isTypeOf("CControl"));
    EXPECT_FALSE(mKnob->isTypeOf("GraphView"));
}

TEST(Knob, FaceColourIsTwoThirdsOfTheColour)
{
    const struct
    {
        CColor mColour;
        CColor mFace;
    } cases[] = {{MakeCColor(196, 128, 128), MakeCColor(130, 85, 85)},
                 {MakeCColor(128, 196, 196), MakeCColor(85, 130, 130)},
                 {MakeCColor(255, 1, 2, 7), MakeCColor(170, 0, 1, 255)}};
    for (const auto& c : cases)
    {
        Knob knob(kKnobRect, nullptr, 1, nullptr, nullptr, c.mColour, "", "", CPoint(0, 0),
                  CPoint(0, 0));
        EXPECT_EQ(knob.GetFaceColour(), c.mFace);
    }
}

TEST_F(KnobOnFrame, PointerSweepsThreeQuartersAndNeverEntersTheOpenQuarter)
{
    const CPoint c = mKnob->Centre();
    const CPoint atZero = mKnob->PointerEnd(0.0f);
    const CPoint atOne = mKnob->PointerEnd(1.0f);
    EXPECT_LT(atZero.x, c.x); // down and to the left
    EXPECT_GT(atZero.y, c.y);
    EXPECT_GT(atOne.x, c.x); // down and to the right
    EXPECT_GT(atOne.y, c.y);
    EXPECT_NEAR(atZero.x - c.x, -(atOne.x - c.x), 1e-4);
    for (int i = 0; i <= 100; ++i)
    {
        const CPoint e = mKnob->PointerEnd(i / 100.0f);
        // Below the centre the pointer stays at least 45 degrees from
        // straight down (up to rounding at the two ends).
        if (e.y > c.y)
        {
            EXPECT_GE(std::fabs(e.x - c.x), (e.y - c.y) - 1e-3) << i;
        }
    }
}

TEST_F(KnobOnFrame, DragOfEightyPixelsUpAddsAHalf)
{
    mKnob->setValue(0.25f);
    Press(120);
    Move(40);
    ASSERT_EQ(mRecorder.mReports.size(), 1u);
    EXPECT_FLOAT_EQ(mRecorder.mReports.back(), 0.75f);
    // Far beyond the top: 1 on every move.
    Move(-80);
    Move(-120);
    ASSERT_EQ(mRecorder.mReports.size(), 3u);
    EXPECT_EQ(mRecorder.mReports[1], 1.0f);
    EXPECT_EQ(mRecorder.mReports[2], 1.0f);
    // The value depends only on the distance from the press row.
    Move(280);
    EXPECT_EQ(mRecorder.mReports.back(), 0.0f);
    const size_t reports = mRecorder.mReports.size();
    Move(120);
    EXPECT_EQ(mRecorder.mReports.size(), reports);
    Release(120);
    EXPECT_EQ(mRecorder.mBegins, 1);
    EXPECT_EQ(mRecorder.mEnds, 1);
    EXPECT_FALSE(mKnob->IsDragging());
}

TEST_F(KnobOnFrame, OtherButtonsChangeNothing)
{
    mKnob->setValue(0.4f);
    Press(120, kRButton);
    Move(40, kRButton);
    mFrame->onMouseUp(CPoint(70, 40), kRButton);
    Press(120, kMButton);
    Move(40, kMButton);
    mFrame->onMouseUp(CPoint(70, 40), kMButton);
    EXPECT_TRUE(mRecorder.mReports.empty());
    EXPECT_EQ(mRecorder.mBegins, 0);
    EXPECT_EQ(mRecorder.mEnds, 0);
    EXPECT_FLOAT_EQ(mKnob->getValue(), 0.4f);
}

TEST_F(KnobOnFrame, SetValueAndTextDoesNotReport)
{
    mKnob->setDirty(false);
    mKnob->SetValueAndText("24", 0.5f);
    EXPECT_TRUE(mKnob->isDirty());
    EXPECT_FLOAT_EQ(mKnob->getValue(), 0.5f);
    EXPECT_STREQ(mKnob->GetValueText(), "24");
    EXPECT_TRUE(mRecorder.mReports.empty());
    // Values beyond the range are clamped; texts too long are cut.
    mKnob->SetValueAndText("0123456789012345678901234", 7.0f);
    EXPECT_EQ(mKnob->getValue(), 1.0f);
    EXPECT_EQ(std::string(mKnob->GetValueText()).size(), 19u);
}

TEST_F(KnobOnFrame, ValueTextCarriesTheUnit)
{
    const struct
    {
        const char* mUnit;
        const char* mValue;
        const char* mShown;
    } cases[] = {{"", "4", "4"}, {"%", "50", "50 %"}, {"s/ tones", "48", "48 s/ tones"}};
    for (const auto& c : cases)
    {
        Knob* knob = new Knob(kKnobRect, nullptr, 1, mFrame, nullptr, kRed, "x", c.mUnit,
                              CPoint(0, 0), CPoint(0, 0));
        knob->SetValueAndText(c.mValue, 0.5f);
        knob->draw(mFrame->getPicture());
        EXPECT_STREQ(knob->GetDisplayText(), c.mShown);
        EXPECT_FALSE(knob->isDirty());
        knob->forget();
    }
}

TEST_F(KnobOnFrame, DrawsFacePointerAndTextsAndLeavesTheOpenQuarter)
{
    mKnob->SetValueAndText("50", 0.5f);
    CDrawContext* picture = Draw();
    const CPoint c = mKnob->Centre();
    const CColor face = mKnob->GetFaceColour();
    // The face left and right of the centre and above it.
    EXPECT_EQ(PixelAt(picture, static_cast<int>(c.x - 30), static_cast<int>(c.y)), face);
    EXPECT_EQ(PixelAt(picture, static_cast<int>(c.x + 30), static_cast<int>(c.y) - 20), face);
    // The open quarter below the centre, under the value text's band.
    EXPECT_EQ(PixelAt(picture, static_cast<int>(c.x), static_cast<int>(c.y + 45)), kBackdrop);
    // Pointer straight up, in the knob's colour, and the centre dot.
    EXPECT_EQ(PixelAt(picture, static_cast<int>(c.x), static_cast<int>(c.y - 30)), kRed);
    EXPECT_EQ(PixelAt(picture, static_cast<int>(c.x), static_cast<int>(c.y)), kRed);
    // Ink of the caption and of the value text in their bands only.
    const CRect caption(kKnobRect.left, kKnobRect.top, kKnobRect.right, kKnobRect.top + 30);
    const CRect value(kKnobRect.left, kKnobRect.bottom - 30, kKnobRect.right, kKnobRect.bottom);
    EXPECT_GT(CountPixelsNear(picture, caption, kRed, 40), 5);
    EXPECT_GT(CountPixelsNear(picture, value, kRed, 40), 5);
    // Nothing outside the knob's rectangle.
    EXPECT_EQ(InkBox(picture, CRect(0, 0, 150, 160), kBackdrop).right, kKnobRect.right);
    const CRect ink = InkBox(picture, CRect(0, 0, 150, 160), kBackdrop);
    EXPECT_GE(ink.left, kKnobRect.left);
    EXPECT_GE(ink.top, kKnobRect.top);
    EXPECT_LE(ink.bottom, kKnobRect.bottom);
}

TEST_F(KnobOnFrame, PointerFollowsTheValue)
{
    mKnob->SetValueAndText("", 0.0f);
    const CPoint c = mKnob->Centre();
    CDrawContext* picture = Draw();
    // Down-left at 0: a point on the pointer's way to the rim.
    const CPoint lowerLeft(c.x - 25, c.y + 25);
    EXPECT_EQ(PixelAt(picture, static_cast<int>(lowerLeft.x), static_cast<int>(lowerLeft.y)), kRed);
    mKnob->SetValueAndText("", 1.0f);
    picture = Draw();
    EXPECT_NE(PixelAt(picture, static_cast<int>(lowerLeft.x), static_cast<int>(lowerLeft.y)), kRed);
    EXPECT_EQ(PixelAt(picture, static_cast<int>(c.x + 25), static_cast<int>(c.y + 25)), kRed);
}

TEST_F(KnobOnFrame, CopiesAreIndependent)
{
    mKnob->SetValueAndText("7", 0.3f);
    Knob* copy = static_cast<Knob*>(mKnob->newCopy());
    EXPECT_STREQ(copy->GetValueText(), "7");
    EXPECT_FLOAT_EQ(copy->getValue(), 0.3f);
    copy->SetValueAndText("8", 0.9f);
    EXPECT_STREQ(mKnob->GetValueText(), "7");
    copy->forget();
}

} // namespace
