// The window's own controls on their own: the value field, the shape
// selector and the control-point panel.
#include "CPParamEdit.h"
#include "EditorTestSupport.h"
#include "MyValueEdit.h"
#include "ViewGroups.h"
#include "WaveShapeEdit.h"
#include "WaveShapeEnum.h"

#include <gtest/gtest.h>

namespace
{

// A field of the given range, as the panel makes one.
struct Field
{
    // The range is set first because setValue stores its value held inside the current range; 7 is
    // the tag every report of this field carries.
    Field(float inMin, float inMax, float inValue)
        : mField(new MyValueEdit(CRect(10, 10, 65, 25), &mListener, 7))
    {
        mField->setMin(inMin);
        mField->setMax(inMax);
        mField->setValue(inValue);
    }
    ~Field() { mField->forget(); }
    // Declared before mField, so it exists before the field that keeps its address and outlives
    // the destructor's forget.
    RecordingListener mListener;
    MyValueEdit* mField;
};

TEST(ValueEdit, DragsFollowTheDistanceFromThePressOver160PixelsPerRange)
{
    struct Case
    {
        float min, max, start;
        double dy; // upwards positive
        float expected;
    };
    // Each pixel moves the value by (max - min) / 160: 0.75 over 0..120, so 80 pixels down from 60
    // reach 0; 2.25 over 0..360, so 40 up from 90 give 180; 0.0125 over -1..1. Results past an end
    // stop at it.
    const Case cases[] = {
        {0, 120, 0, 160, 120},  {0, 120, 0, 1, 0.75f},  {0, 120, 60, -80, 0}, {0, 120, 60, -500, 0},
        {0, 120, 60, 500, 120}, {-1, 1, 0, 1, 0.0125f}, {0.1f, 20, 1, 0, 1},  {0, 360, 90, 40, 180},
    };
    // A fresh field per case, so the listener's record starts empty.
    for (const Case& c : cases)
    {
        Field field(c.min, c.max, c.start);
        EXPECT_EQ(field.mField->onMouseDown(CPoint(20, 100), kLButton), kMouseEventHandled);
        // Screen y grows downwards, so an upward drag is a smaller y.
        field.mField->onMouseMoved(CPoint(20, 100 - c.dy), kLButton);
        field.mField->onMouseUp(CPoint(20, 100 - c.dy), 0);
        EXPECT_NEAR(field.mField->getValue(), c.expected, 1e-5f) << c.min << ".." << c.max;
        // One entry more than a plain click records, even in the case with no movement: each move
        // is reported whether or not the value changed.
        EXPECT_EQ(field.mListener.mEvents, "bvve");
    }
}

TEST(ValueEdit, ShowsThreeTruncatedDecimalsAndBackToTheRangeAtOnce)
{
    Field field(-1, 1, 0);
    field.mField->onMouseDown(CPoint(0, 100), kLButton);
    field.mField->onMouseMoved(CPoint(0, 99), kLButton);
    // 0.0125 shows as 0.012: the third decimal is cut, not rounded.
    EXPECT_STREQ(field.mField->getText(), "0.012");
    // Beyond the top and one pixel back: inside the range again at once.
    field.mField->onMouseMoved(CPoint(0, -100), kLButton);
    EXPECT_FLOAT_EQ(field.mField->getValue(), 1.0f);
    // 79 pixels above the press give 0.9875: the value is worked out from the distance to the
    // press each time, so the 120 pixels dragged past the top need not be taken back.
    field.mField->onMouseMoved(CPoint(0, 21), kLButton);
    EXPECT_NEAR(field.mField->getValue(), 0.9875f, 1e-6f);
}

TEST(ValueEdit, AClickReportsTheUnchangedValueOnceAndOtherButtonsDoNothing)
{
    Field field(0, 48, 12);
    field.mField->onMouseDown(CPoint(5, 5), kLButton);
    field.mField->onMouseUp(CPoint(5, 5), 0);
    // A click without a move still reports once, with tag 7 and the value already held.
    ASSERT_EQ(field.mListener.mReports.size(), 1u);
    EXPECT_EQ(field.mListener.mReports[0].tag, 7);
    EXPECT_FLOAT_EQ(field.mListener.mReports[0].value, 12.0f);
    EXPECT_EQ(field.mListener.mEvents, "bve");

    // Right, middle, and left with right: none starts a drag, so the move below changes nothing.
    for (int32_t buttons : {int32_t(kRButton), int32_t(kMButton), int32_t(kLButton | kRButton)})
    {
        Field other(0, 48, 12);
        EXPECT_EQ(other.mField->onMouseDown(CPoint(5, 5), buttons), kMouseEventNotImplemented);
        other.mField->onMouseMoved(CPoint(5, -50), buttons);
        EXPECT_EQ(other.mListener.mEvents, "");
        EXPECT_FLOAT_EQ(other.mField->getValue(), 12.0f);
    }
}

TEST(ValueEdit, StoresClampedButShowsTheValueHandedIn)
{
    Field field(0.1f, 20, 1);
    field.mField->setValue(0.0f);
    EXPECT_FLOAT_EQ(field.mField->getValue(), 0.1f);
    // The text comes from the value handed in, while the stored value is the minimum; the panel's
    // rate fields below read 0 this way.
    EXPECT_STREQ(field.mField->getText(), "0");
    field.mField->setValue(35.5f);
    EXPECT_FLOAT_EQ(field.mField->getValue(), 20.0f);
    EXPECT_STREQ(field.mField->getText(), "35.5");
}

TEST(ValueEdit, HighlightFramesTheFieldInItsFontColourAndLeavingClearsIt)
{
    Field field(0, 1, 0.5f);
    field.mField->setFontColor(kGreenCColor);
    field.mField->setFrameColor(kBlackCColor);
    field.mField->setBackColor(kBlackCColor);
    COffscreenContext* context = COffscreenContext::create(nullptr, 80, 40);
    field.mField->setDirty(false);
    field.mField->SetHighlight(true);
    EXPECT_TRUE(field.mField->isDirty());
    field.mField->draw(context);
    // The frame lies on the outermost pixels of the rectangle.
    EXPECT_EQ(PixelAt(context, 10, 17), kGreenCColor);
    // The rectangle spans x 10 to 64 and y 10 to 24, so these pixels lie on its left, right and
    // bottom edges.
    EXPECT_EQ(PixelAt(context, 64, 17), kGreenCColor);
    EXPECT_EQ(PixelAt(context, 30, 24), kGreenCColor);
    field.mField->setDirty(false);
    // Asking for the highlight it already has leaves the field clean.
    field.mField->SetHighlight(true);
    EXPECT_FALSE(field.mField->isDirty());

    // Leaving with the mouse clears the highlight and the next draw puts the black frame back;
    // entering sets it again.
    field.mField->onMouseExited(CPoint(0, 0), 0);
    EXPECT_FALSE(field.mField->IsHighlighted());
    field.mField->draw(context);
    EXPECT_EQ(PixelAt(context, 10, 17), kBlackCColor);
    field.mField->onMouseEntered(CPoint(0, 0), 0);
    EXPECT_TRUE(field.mField->IsHighlighted());
    context->forget();
}

// Pictures in one colour each, to tell which one a selector draws.
struct ShapePictures
{
    // Red, blue and white, in the order each selector and panel below takes its three pictures.
    ShapePictures(CCoord inWidth = 40, CCoord inHeight = 20)
    {
        const CColor colours[] = {kRedCColor, kBlueCColor, kWhiteCColor};
        for (int i = 0; i < 3; ++i)
        {
            mPictures[i] = new CBitmap(inWidth, inHeight);
            cairo_t* cairo = cairo_create(mPictures[i]->getSurface());
            cairo_set_source_rgb(cairo, colours[i].red / 255.0, colours[i].green / 255.0,
                                 colours[i].blue / 255.0);
            cairo_paint(cairo);
            cairo_destroy(cairo);
            cairo_surface_mark_dirty(mPictures[i]->getSurface());
        }
    }
    ~ShapePictures()
    {
        for (CBitmap* picture : mPictures)
            picture->forget();
    }
    CBitmap* mPictures[3];
};

TEST(ShapeEdit, EachClickStepsSineSawSquareAsOneEdit)
{
    ShapePictures pictures;
    RecordingListener listener;
    WaveShapeEdit* edit =
        new WaveShapeEdit(CRect(0, 0, 60, 23), &listener, 31, pictures.mPictures[0],
                          pictures.mPictures[1], pictures.mPictures[2]);
    edit->setValue(0.5f);
    edit->onMouseDown(CPoint(5, 5), kLButton);
    // A right press with shift steps onwards just like a left one.
    edit->onMouseDown(CPoint(5, 5), kRButton | kShift);
    edit->onMouseDown(CPoint(5, 5), kLButton);
    ASSERT_EQ(listener.mReports.size(), 3u);
    // Each step reports the middle of the next third of 0..1: 0.5 goes to 5/6, 5/6 wraps to 1/6,
    // and 1/6 goes on to 0.5.
    EXPECT_FLOAT_EQ(listener.mReports[0].value, 5.0f / 6.0f);
    EXPECT_FLOAT_EQ(listener.mReports[1].value, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(listener.mReports[2].value, 0.5f);
    EXPECT_EQ(listener.mReports[0].tag, 31);
    EXPECT_EQ(listener.mEvents, "bvebvebve");

    // 0.7 and 1.0 both lie in the last third, so a click wraps to 1/6.
    for (float value : {1.0f, 0.7f})
    {
        edit->setValue(value);
        edit->onMouseDown(CPoint(5, 5), kLButton);
        EXPECT_FLOAT_EQ(edit->getValue(), 1.0f / 6.0f);
    }
    // 0 lies in the first third, so one step gives 0.5.
    edit->setValue(0.0f);
    edit->onMouseDown(CPoint(5, 5), kLButton);
    EXPECT_FLOAT_EQ(edit->getValue(), 0.5f);
    EXPECT_TRUE(edit->isTypeOf("WaveShapeEdit"));
    EXPECT_TRUE(edit->isTypeOf("CControl"));
    edit->forget();
}

TEST(ShapeEdit, DrawsThePictureOfItsShapeCentredAndAGreenFrameOnHover)
{
    struct Case
    {
        float value;
        CColor colour;
    };
    ShapePictures pictures;
    const Case cases[] = {
        {0.0f, kRedCColor}, {0.5f, kBlueCColor}, {0.7f, kWhiteCColor}, {1.0f, kWhiteCColor}};
    for (const Case& c : cases)
    {
        WaveShapeEdit edit(CRect(100, 50, 160, 73), nullptr, 1, pictures.mPictures[0],
                           pictures.mPictures[1], pictures.mPictures[2]);
        edit.setValue(c.value);
        COffscreenContext* context = COffscreenContext::create(nullptr, 200, 100);
        edit.draw(context);
        // 40 x 20 in 60 x 23: 10 from the left, 1 from the top.
        EXPECT_EQ(InkBox(context, CRect(100, 50, 160, 73), kBlackCColor), CRect(110, 51, 150, 71))
            << c.value;
        EXPECT_EQ(PixelAt(context, 130, 60), c.colour);
        EXPECT_EQ(PixelAt(context, 100, 50), kBlackCColor);

        edit.setDirty(false);
        // Entering marks the selector dirty and the next draw frames it in green; entering again
        // while hovered does not mark it.
        edit.onMouseEntered(CPoint(0, 0), 0);
        EXPECT_TRUE(edit.isDirty());
        edit.draw(context);
        EXPECT_EQ(PixelAt(context, 100, 60), kGreenCColor);
        edit.setDirty(false);
        edit.onMouseEntered(CPoint(0, 0), 0);
        EXPECT_FALSE(edit.isDirty());
        edit.onMouseExited(CPoint(0, 0), 0);
        edit.draw(context);
        EXPECT_EQ(PixelAt(context, 100, 60), kBlackCColor);
        context->forget();
    }
}

TEST(ShapeEdit, APictureWiderThanTheViewReachesBeyondItEvenly)
{
    ShapePictures pictures(71, 20);
    WaveShapeEdit edit(CRect(100, 50, 160, 73), nullptr, 1, pictures.mPictures[0],
                       pictures.mPictures[1], pictures.mPictures[2]);
    COffscreenContext* context = COffscreenContext::create(nullptr, 200, 100);
    edit.draw(context);
    // The view's own frame is drawn over it.
    EXPECT_EQ(PixelAt(context, 95, 60), kRedCColor);
    // The picture is 11 pixels wider than the view and starts at x 95, five columns left of it;
    // column 94 keeps alpha 0, and the draw is not held inside the view's rectangle.
    EXPECT_EQ(PixelAt(context, 94, 60).alpha, 0);
    context->forget();
}

TEST(Panel, LaysOutItsGridAndTagsFromItsRectangle)
{
    ShapePictures pictures;
    RecordingListener listener;
    // Tag 22: each field's tag is 22 plus its parameter index, and each field reports to the
    // panel's listener.
    CPParamEdit panel(CRect(410, 67, 780, 130), &listener, 22, 2, pictures.mPictures[0],
                      pictures.mPictures[1], pictures.mPictures[2]);
    EXPECT_EQ(panel.getTag(), 22);
    // Each column puts a pan parameter above its pitch counterpart; the rows sit 20 and 42 pixels
    // below the panel's top, the first column 77 right of its left edge.
    struct Cell
    {
        int k;
        CRect rect;
    };
    // Columns 487, 543, 602, 661, 717; rows 87 and 109; cells 55 x 15.
    const Cell cells[] = {
        {CPParams::kPan, CRect(487, 87, 542, 102)},
        {CPParams::kPitch, CRect(487, 109, 542, 124)},
        {CPParams::kPanLfoAmp, CRect(543, 87, 598, 102)},
        {CPParams::kPitchLfoAmp, CRect(543, 109, 598, 124)},
        {CPParams::kPanLfoFreq, CRect(602, 87, 657, 102)},
        {CPParams::kPitchLfoFreq, CRect(602, 109, 657, 124)},
        {CPParams::kPanLfoPhase, CRect(661, 87, 716, 102)},
        {CPParams::kPitchLfoPhase, CRect(661, 109, 716, 124)},
        {CPParams::kPanLfoShape, CRect(717, 87, 772, 102)},
        {CPParams::kPitchLfoShape, CRect(717, 109, 772, 124)},
    };
    for (const Cell& cell : cells)
    {
        EXPECT_EQ(panel.GetField(cell.k)->getViewSize(), cell.rect) << cell.k;
        EXPECT_EQ(panel.GetField(cell.k)->getTag(), 22 + cell.k);
        EXPECT_EQ(panel.GetField(cell.k)->getListener(), &listener);
    }
    EXPECT_EQ(panel.GetField(10), nullptr);
    // Rate fields store 0.1 while they read "0".
    EXPECT_FLOAT_EQ(panel.GetField(CPParams::kPanLfoFreq)->getValue(), 0.1f);
    EXPECT_STREQ(static_cast<MyValueEdit*>(panel.GetField(CPParams::kPanLfoFreq))->getText(), "0");

    panel.SetParamValue(CPParams::kPanLfoAmp, 0.5f);
    panel.SetParamValue(CPParams::kPitchLfoShape, 0.5f);
    panel.SetParamValue(10, 1.0f);
    EXPECT_FLOAT_EQ(panel.GetField(CPParams::kPanLfoAmp)->getValue(), 0.5f);
    EXPECT_FLOAT_EQ(panel.GetField(CPParams::kPitchLfoShape)->getValue(), 0.5f);

    // The panel's highlight reaches a number field but leaves the shape selector's hover state
    // unset.
    panel.SetHighlight(CPParams::kPitchLfoFreq, true);
    panel.SetHighlight(CPParams::kPanLfoShape, true);
    EXPECT_TRUE(
        static_cast<MyValueEdit*>(panel.GetField(CPParams::kPitchLfoFreq))->IsHighlighted());
    EXPECT_FALSE(static_cast<WaveShapeEdit*>(panel.GetField(CPParams::kPanLfoShape))->IsHovered());
}

TEST(Panel, AttachesAndDetachesItselfAndItsChildrenOnce)
{
    ShapePictures pictures;
    CFrame* frame = new CFrame(CRect(0, 0, 800, 460), nullptr, nullptr);
    ViewGroups groups(frame);
    groups.ShowGroup(0);
    CPParamEdit* panel =
        new CPParamEdit(CRect(410, 67, 780, 130), nullptr, 2, 0, pictures.mPictures[0],
                        pictures.mPictures[1], pictures.mPictures[2]);
    // Attaching twice adds the panel and its children once, the panel first at index 0.
    panel->Attach(&groups);
    panel->Attach(&groups);
    EXPECT_EQ(frame->getNbViews(), 1 + CPParamEdit::kNumChildren);
    EXPECT_EQ(frame->getView(0), panel);
    // Detaching twice removes them all once, and the panel can be attached again afterwards.
    panel->Detach(&groups);
    panel->Detach(&groups);
    EXPECT_EQ(frame->getNbViews(), 0);
    panel->Attach(&groups);
    EXPECT_EQ(frame->getNbViews(), 1 + CPParamEdit::kNumChildren);
    groups.HideGroup(0);
    panel->forget();
    frame->forget();
}

TEST(Panel, DrawsItsNumberOnAWhiteDisc)
{
    ShapePictures pictures;
    CPParamEdit panel(CRect(410, 67, 780, 130), nullptr, 42, 4, pictures.mPictures[0],
                      pictures.mPictures[1], pictures.mPictures[2]);
    COffscreenContext* context = COffscreenContext::create(nullptr, 800, 200);
    panel.draw(context);
    // The disc box (415, 68, 431, 84): white around a dark digit.
    const CRect disc(415, 68, 431, 84);
    // More than 80 of the 256 pixels in the 16 by 16 box are white; a disc filling it covers about
    // 200, less the digit.
    EXPECT_GT(CountPixels(context, disc, kWhiteCColor), 80);
    EXPECT_EQ(InkBox(context, CRect(410, 67, 480, 86), kBlackCColor).left, 415);
    int dark = 0;
    // An 8 by 10 patch in the disc's middle: a red channel under 128 counts as dark, and more than
    // three dark pixels show a digit.
    for (int y = 71; y < 81; ++y)
        for (int x = 419; x < 427; ++x)
            dark += PixelAt(context, x, y).red < 128 ? 1 : 0;
    EXPECT_GT(dark, 3);
    // A point inside the panel above both rows of cells, clear of disc and fields, is black.
    EXPECT_EQ(PixelAt(context, 600, 75), kBlackCColor);
    context->forget();
}

} // namespace
