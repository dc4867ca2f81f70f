// Label: where its text lands for each alignment, what an empty one draws,
// and its fixed text buffer.
#include "Label.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Exposes the label's protected text buffer and alignment so tests can check them directly, and
// inherits Label's constructors unchanged.
class LabelProbe : public Label
{
public:
    using Label::Label;
    const char* Text() const { return mText; }
    int32_t Align() const { return mAlign; }
};

class LabelTest : public testing::Test
{
protected:
    // Each test gets a fresh 220 by 50 frame; TearDown drops the test's reference to it, so labels
    // added to mFrame are not deleted by the test itself.
    void SetUp() override { mFrame = new CFrame(CRect(0, 0, 220, 50), nullptr, nullptr); }
    void TearDown() override { mFrame->forget(); }

    // The box of the text's pixels inside the label, drawn by a frame of
    // its own (which takes the label).
    static CRect DrawAndFindText(CView* inLabel)
    {
        CFrame* frame = new CFrame(CRect(0, 0, 220, 50), nullptr, nullptr);
        frame->addView(inLabel);
        frame->updateNow();
        CRect inside(inLabel->getViewSize());
        // Shrinking by one pixel on every side keeps the label's outer ring, where its frame line
        // is drawn, out of the ink search.
        inside.inset(1, 1);
        const CRect ink = InkBox(frame->getPicture(), inside, kBlackCColor);
        frame->forget();
        return ink;
    }

    CFrame* mFrame = nullptr;
    // A 200 by 30 label with a 10-pixel margin on every side of the 220 by 50 frame.
    const CRect mRect{10, 10, 210, 40};
};

TEST_F(LabelTest, TextSitsAgainstTheEdgeItsAlignmentNames)
{
    for (int32_t align : {kLeftText, kCenterText, kRightText})
    {
        SCOPED_TRACE(align);
        LabelProbe* label = new LabelProbe(mRect, align);
        label->SetText("Wide caption");
        const CRect ink = DrawAndFindText(label);
        ASSERT_FALSE(ink.isEmpty());
        // Gaps between the text's ink and the label's edges; for left alignment the text must
        // start within 3 pixels of the left edge and end more than 60 pixels short of the right
        // one, and the reverse for right alignment.
        const CCoord leftGap = ink.left - mRect.left;
        const CCoord rightGap = mRect.right - ink.right;
        switch (align)
        {
        case kLeftText:
            EXPECT_LE(leftGap, 3);
            EXPECT_GT(rightGap, 60);
            break;
        case kCenterText:
            // Centred text leaves equal gaps on both sides, give or take 3 pixels of rounding.
            EXPECT_NEAR(leftGap, rightGap, 3);
            break;
        default:
            EXPECT_LE(rightGap, 3);
            EXPECT_GT(leftGap, 60);
            break;
        }
    }
}

TEST_F(LabelTest, AnEmptyLabelDrawsOnlyItsFilledAndFramedRectangle)
{
    LabelProbe* label = new LabelProbe(mRect, kRightText);
    label->setBackColor(kGreenCColor);
    label->setFrameColor(kRedCColor);
    mFrame->addView(label);
    mFrame->updateNow();
    CDrawContext* picture = mFrame->getPicture();

    CRect inside(mRect);
    inside.inset(1, 1);
    // Insetting the 200 by 30 rectangle by one pixel per side leaves a 198 by 28 interior, which
    // must be filled entirely with the back colour.
    EXPECT_EQ(CountPixels(picture, inside, kGreenCColor), 198 * 28);
    // The frame line covers each edge pixel once: 2 * (200 + 30) counts the four corners twice, so
    // subtracting 4 gives 456.
    const int perimeter = 2 * (200 + 30) - 4;
    EXPECT_EQ(CountPixels(picture, mRect, kRedCColor), perimeter);
    EXPECT_EQ(InkBox(picture, CRect(0, 0, 220, 50), kBlackCColor), mRect);
}

TEST_F(LabelTest, TextIsDrawnInTheDisplaysFontAndFontColour)
{
    // The same caption in the default 12-point font and in the window's
    // 18-point one, in a font colour of the window's choosing.
    CRect inks[2];
    // A null entry leaves the label's default font untouched.
    const CFontRef fonts[2] = {nullptr, kNormalFontVeryBig};
    for (int i = 0; i < 2; ++i)
    {
        CFrame* frame = new CFrame(CRect(0, 0, 220, 50), nullptr, nullptr);
        LabelProbe* label = new LabelProbe(mRect, kLeftText);
        if (fonts[i] != nullptr)
            label->setFont(fonts[i]);
        label->setFontColor(kRedCColor);
        label->SetText("Interp Shape");
        frame->addView(label);
        frame->updateNow();
        CRect inside(mRect);
        inside.inset(1, 1);
        // A tolerance of 60 counts antialiased red shades too; more than 20 such pixels shows the
        // font colour was used.
        EXPECT_GT(CountPixelsNear(frame->getPicture(), inside, kRedCColor, 60), 20) << "font " << i;
        inks[i] = InkBox(frame->getPicture(), inside, kBlackCColor);
        frame->forget();
    }
    // The 18-point caption must be over 2 pixels taller and over 10 pixels wider than the default
    // one.
    EXPECT_GT(inks[1].getHeight(), inks[0].getHeight() + 2);
    EXPECT_GT(inks[1].getWidth(), inks[0].getWidth() + 10);
}

TEST_F(LabelTest, SetTextKeepsAtMostNinetyNineCharactersAndMarksTheLabelDirty)
{
    LabelProbe* label = new LabelProbe(mRect, kCenterText);
    EXPECT_STREQ(label->Text(), "");
    mFrame->addView(label);
    mFrame->updateNow();
    EXPECT_FALSE(label->isDirty());

    label->SetText("Pan");
    EXPECT_STREQ(label->Text(), "Pan");
    EXPECT_TRUE(label->isDirty());

    const std::string longText(150, 'x');
    label->SetText(longText.c_str());
    // A 150-character string keeps only its first 99 characters.
    EXPECT_EQ(std::strlen(label->Text()), 99u);
    EXPECT_EQ(std::string(label->Text()), longText.substr(0, 99));

    // A null pointer clears the text to an empty string.
    label->SetText(nullptr);
    EXPECT_STREQ(label->Text(), "");
}

TEST_F(LabelTest, CopiesKeepTextAndAlignmentAndKnowTheirTypes)
{
    Label* label = new Label(mRect, kRightText);
    label->SetText("Dry");
    // isTypeOf matches the copy's own class and the classes it derives from, but no unrelated
    // class name.
    CBaseObject* copy = label->newCopy();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isTypeOf("Label"));
    EXPECT_TRUE(copy->isTypeOf("CParamDisplay"));
    EXPECT_TRUE(copy->isTypeOf("CControl"));
    EXPECT_FALSE(copy->isTypeOf("Help"));
    // The copy draws the same text in the same place.
    const CRect copied = DrawAndFindText(static_cast<Label*>(copy));
    // Each label is drawn in a frame of its own, so both boxes are measured against the same empty
    // background.
    const CRect original = DrawAndFindText(label);
    EXPECT_FALSE(original.isEmpty());
    EXPECT_EQ(copied, original);
}
} // namespace
