// Controls and the editor base: values, listeners, edits reaching the host,
// the option menu and the vertical slider driven with the mouse, pictures
// from the resource folder.
#include "PixelProbe.h"
#include "TestViews.h"
#include "audioeffectx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// What the host heard: begin and end of edits, with the parameter index.
std::vector<std::pair<VstInt32, VstInt32>> gHostCalls;

// Answers the version query and records only begin-edit and end-edit, with the parameter index;
// every other opcode gets 0.
VstIntPtr recordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float)
{
    if (opcode == audioMasterVersion)
        return 2400;
    if (opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit)
        gHostCalls.push_back({opcode, index});
    return 0;
}

// Stores each reported value with its tag, and counts begin-edit and end-edit separately so that
// tests can compare them with what the host heard.
class Listener : public CControlListener
{
public:
    void valueChanged(CControl* inControl) override
    {
        mValues.push_back(inControl->getValue());
        mTags.push_back(inControl->getTag());
    }
    void controlBeginEdit(CControl*) override { ++mBegins; }
    void controlEndEdit(CControl*) override { ++mEnds; }
    std::vector<float> mValues;
    std::vector<int32_t> mTags;
    int mBegins = 0;
    int mEnds = 0;
};

// An effect whose editor owns a windowless frame, as a plug-in's does.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // gHostCalls is shared by every test, so it must start empty here.
        gHostCalls.clear();
        mEffect = new AudioEffectX(recordingHost, 1, 10);
        mEditor = new TestEditor(mEffect);
        // A null parent gives a windowless frame, which draws into a picture that tests can read
        // back.
        mEditor->open(nullptr);
        mFrame = mEditor->getFrame();
    }
    void TearDown() override
    {
        // Closing first releases the frame while the editor still exists.
        mEditor->close();
        delete mEffect; // deletes the editor too
    }

    class TestEditor : public AEffGUIEditor
    {
    public:
        explicit TestEditor(AudioEffect* inEffect) : AEffGUIEditor(inEffect)
        {
            // 200 by 120, the same size as the frame that open creates.
            rect.right = 200;
            rect.bottom = 120;
        }
        bool open(void* inParent) override
        {
            AEffGUIEditor::open(inParent);
            frame = new CFrame(CRect(0, 0, 200, 120), inParent, this);
            return true;
        }
        // The pointer is nulled after releasing the frame, so getFrame reports no frame, which the
        // departure test relies on before reopening.
        void close() override
        {
            AEffGUIEditor::close();
            if (frame)
                frame->forget();
            frame = nullptr;
        }
    };

    AudioEffectX* mEffect = nullptr;
    AEffGUIEditor* mEditor = nullptr;
    CFrame* mFrame = nullptr;
    Listener mListener;
};

TEST(Control, StartsAtZeroInTheUnitRangeWithDefaultHalf)
{
    CControl control(CRect(0, 0, 10, 10), nullptr, 7);
    EXPECT_EQ(control.getValue(), 0.f);
    EXPECT_EQ(control.getMin(), 0.f);
    EXPECT_EQ(control.getMax(), 1.f);
    EXPECT_EQ(control.getDefaultValue(), 0.5f);
    EXPECT_EQ(control.getTag(), 7);
    EXPECT_TRUE(control.getMouseEnabled());
    EXPECT_TRUE(control.isTypeOf("CControl"));
    EXPECT_TRUE(control.isTypeOf("CView"));
    EXPECT_FALSE(control.isTypeOf("CParamDisplay"));
}

TEST(Control, SetValueClampsToTheRange)
{
    const struct
    {
        float in, out;
    } cases[] = {{0.25f, 0.25f},
                 {-3.f, 0.f},
                 {1.5f, 1.f},
                 {std::numeric_limits<float>::infinity(), 1.f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.f}}; // NaN leaves the value
    CControl control(CRect(0, 0, 10, 10));
    for (const auto& c : cases)
    {
        control.setValue(c.in);
        EXPECT_EQ(control.getValue(), c.out) << c.in;
    }
    // After widening the range, 60 is kept rather than clamped to the old maximum of 1.
    control.setMin(-1.f);
    control.setMax(120.f);
    control.setValue(60.f);
    EXPECT_EQ(control.getValue(), 60.f);
}

TEST_F(EditorFixture, TheEditorAttachesItselfAndAnswersItsRectangle)
{
    EXPECT_EQ(mEffect->getEditor(), mEditor);
    EXPECT_TRUE(mEffect->getAeffect()->flags & effFlagsHasEditor);
    ERect* rect = nullptr;
    ASSERT_TRUE(mEditor->getRect(&rect));
    EXPECT_EQ(rect->right, 200);
    EXPECT_EQ(rect->bottom, 120);
    mEditor->idle(); // windowless: redraws into the picture
    // Nothing has been added to the frame, so the picture at (5, 5) is expected to be black.
    EXPECT_EQ(PixelAt(mFrame->getPicture(), 5, 5), kBlackCColor);
}

TEST_F(EditorFixture, ValueChangedAndEditsReachTheListenerAndTheHostWithTheTag)
{
    CControl* control = new CControl(CRect(0, 0, 10, 10), &mListener, 5);
    control->beginEdit(); // not in a frame yet: the host hears nothing
    control->endEdit();
    EXPECT_TRUE(gHostCalls.empty());
    mFrame->addView(control);
    control->beginEdit();
    control->setValue(0.75f);
    control->valueChanged();
    control->endEdit();
    EXPECT_EQ(mListener.mValues, std::vector<float>{0.75f});
    // The listener counts both pairs, including the pair before the control was in a frame, while
    // the host hears only the second.
    EXPECT_EQ(mListener.mBegins, 2);
    EXPECT_EQ(mListener.mEnds, 2);
    const std::vector<std::pair<VstInt32, VstInt32>> expected = {{audioMasterBeginEdit, 5},
                                                                 {audioMasterEndEdit, 5}};
    EXPECT_EQ(gHostCalls, expected);
}

TEST(ParamDisplay, DefaultsToWhiteArial12OnBlackWithABlackFrame)
{
    CParamDisplay display(CRect(0, 0, 50, 20));
    EXPECT_STREQ(display.getFont()->getName(), "Arial");
    EXPECT_EQ(display.getFont()->getSize(), 12);
    EXPECT_EQ(display.getFontColor(), kWhiteCColor);
    EXPECT_EQ(display.getBackColor(), kBlackCColor);
    EXPECT_EQ(display.getFrameColor(), kBlackCColor);
    EXPECT_TRUE(display.isTypeOf("CParamDisplay"));
    EXPECT_TRUE(display.isTypeOf("CControl"));
}

TEST(TextLabel, DrawsItsTextAndKeepsAtMost255Bytes)
{
    CTextLabel label(CRect(0, 0, 60, 20), "Hi");
    // Cleared first so that the next line shows setText marking the label for redrawing.
    label.setDirty(false);
    label.setText("Level");
    EXPECT_TRUE(label.isDirty());
    EXPECT_STREQ(label.getText(), "Level");
    // The context matches the label's 60 by 20 rectangle; the label is drawn straight into it,
    // without a frame.
    COffscreenContext* context = COffscreenContext::create(nullptr, 60, 20);
    label.draw(context);
    EXPECT_EQ(PixelAt(context, 1, 1), kBlackCColor); // back colour
    CRect text = InkBox(context->getSurface(), kBlackCColor);
    EXPECT_GT(text.getWidth(), 20); // the text
    // Text wider than 20 pixels that starts after x = 10 in a 60-pixel label is taken as centred.
    EXPECT_GT(text.left, 10);       // centred
    EXPECT_FALSE(label.isDirty());
    context->forget();
    std::string longText(300, 'x');
    longText[254] = '\xc3'; // a two-byte character across the cut
    longText[255] = '\xa9';
    label.setText(longText.c_str());
    // The cut falls at 254, not 255, so the two-byte character is dropped whole rather than split.
    EXPECT_EQ(std::string(label.getText()).size(), 254u);
    label.setText(nullptr);
    EXPECT_STREQ(label.getText(), "");
}

class OptionMenuTest : public EditorFixture
{
protected:
    // Four plain entries in a menu at (20, 20)–(120, 40) with tag 0, reporting to the fixture's
    // listener.
    void SetUp() override
    {
        EditorFixture::SetUp();
        mMenu = new COptionMenu(CRect(20, 20, 120, 40), &mListener, 0);
        for (const char* entry : {"1 (fastest)", "2", "3", "4 (best)"})
            mMenu->addEntry(entry);
        mFrame->addView(mMenu);
    }
    COptionMenu* mMenu = nullptr;
};

TEST_F(OptionMenuTest, SetCurrentKeepsTheShownEntryWhenTheIndexHasNone)
{
    EXPECT_TRUE(mMenu->setCurrent(1, true));
    EXPECT_EQ(mMenu->getCurrentIndex(false), 1);
    // Past the end, negative and far out of range: each is refused, and entry 1 stays current.
    for (int32_t missing : {4, -1, 100})
    {
        EXPECT_FALSE(mMenu->setCurrent(missing, true));
        EXPECT_EQ(mMenu->getCurrentIndex(false), 1);
    }
    EXPECT_STREQ(mMenu->getCurrent()->getTitle(), "2");
}

TEST_F(OptionMenuTest, SeparatorsCountOnlyWhenAsked)
{
    mMenu->addEntry("-", 2);                  // 1, 2, -, 3, 4
    EXPECT_TRUE(mMenu->setCurrent(3, false)); // the fourth selectable: "4 (best)"
    EXPECT_EQ(mMenu->getCurrentIndex(false), 3);
    EXPECT_EQ(mMenu->getCurrentIndex(true), 4);
    EXPECT_FALSE(mMenu->setCurrent(2, true)) << "a separator is never shown";
}

TEST_F(OptionMenuTest, ClickOpensTheListAndAClickOnAnEntryChoosesIt)
{
    mMenu->setCurrent(1);
    mFrame->idle();
    // (30, 30) lies inside the menu; a full click, down then up, opens the list.
    mFrame->onMouseDown(CPoint(30, 30), kLButton);
    mFrame->onMouseUp(CPoint(30, 30), kLButton);
    ASSERT_TRUE(mMenu->isPopupOpen());
    CView* list = mFrame->getModalView();
    ASSERT_NE(list, nullptr);
    mFrame->idle(); // the list is drawn over the window
    EXPECT_EQ(
        PixelAt(mFrame->getPicture(), int(list->getViewSize().left), int(list->getViewSize().top)),
        kWhiteCColor); // framed in the menu's font colour
    // The fourth entry, in the lower quarter of the list.
    const CRect& r = list->getViewSize();
    // The middle of the lowest quarter of the list, given four entries of equal height.
    CPoint fourth(r.left + 20, r.top + r.getHeight() * 7 / 8);
    mFrame->onMouseMoved(fourth, 0);
    mFrame->onMouseDown(fourth, kLButton);
    mFrame->onMouseUp(fourth, kLButton);
    EXPECT_FALSE(mMenu->isPopupOpen());
    EXPECT_EQ(mFrame->getModalView(), nullptr);
    EXPECT_EQ(mMenu->getCurrentIndex(false), 3);
    // Exactly one change is reported, with the menu's tag, between one begin and one end.
    ASSERT_EQ(mListener.mTags, std::vector<int32_t>{0});
    EXPECT_EQ(mListener.mBegins, 1);
    EXPECT_EQ(mListener.mEnds, 1);
    // One begin-edit and one end-edit reach the host.
    EXPECT_EQ(gHostCalls.size(), 2u);
}

TEST_F(OptionMenuTest, PressDragAndReleaseChoosesAndAClickOutsideCancels)
{
    mMenu->setCurrent(0);
    mFrame->onMouseDown(CPoint(30, 30), kLButton);
    const CRect r = mFrame->getModalView()->getViewSize();
    // The middle of the third quarter, so releasing there after dragging with the button held
    // picks index 2.
    CPoint third(r.left + 20, r.top + r.getHeight() * 5 / 8);
    mFrame->onMouseMoved(third, kLButton);
    mFrame->onMouseUp(third, kLButton);
    EXPECT_EQ(mMenu->getCurrentIndex(false), 2);
    mFrame->onMouseDown(CPoint(30, 30), kLButton);
    mFrame->onMouseUp(CPoint(30, 30), kLButton);
    mFrame->onMouseDown(CPoint(190, 110), kLButton); // outside the list
    EXPECT_FALSE(mMenu->isPopupOpen());
    EXPECT_EQ(mMenu->getCurrentIndex(false), 2);
    // Only the dragged choice was reported; opening and then cancelling reports no value.
    EXPECT_EQ(mListener.mValues.size(), 1u);
}

TEST_F(OptionMenuTest, RightClickDoesNotOpenAndRemovalClosesTheList)
{
    // A right press is refused and leaves the list closed.
    EXPECT_EQ(mFrame->onMouseDown(CPoint(30, 30), kRButton), kMouseEventNotHandled);
    EXPECT_FALSE(mMenu->isPopupOpen());
    mFrame->onMouseDown(CPoint(30, 30), kLButton);
    ASSERT_TRUE(mMenu->isPopupOpen());
    mFrame->removeView(mMenu); // the window closes while the list is open
    EXPECT_EQ(mFrame->getModalView(), nullptr);
}

class SliderTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // A 16 by 10 handle over a 16 by 100 background, both released in TearDown.
        mHandle = new CBitmap(16, 10);
        mBack = new CBitmap(16, 100);
        // Handle top from row 20 (value 1) to row 20 + 100 - 10 - 1 = 109.
        mSlider = new CVerticalSlider(CRect(10, 20, 26, 120), &mListener, 7, 20, 109, mHandle,
                                      mBack, CPoint(0, 0), kBottom);
        mFrame->addView(mSlider);
    }
    void TearDown() override
    {
        mHandle->forget();
        mBack->forget();
        EditorFixture::TearDown();
    }
    CBitmap* mHandle = nullptr;
    CBitmap* mBack = nullptr;
    CVerticalSlider* mSlider = nullptr;
};

TEST_F(SliderTest, ValueGrowsUpwardsAlongTheHandleTravel)
{
    const struct
    {
        float value;
        CCoord top;
    } cases[] = {{1.f, 20}, {0.f, 109}, {0.5f, 65}};
    for (const auto& c : cases)
    {
        mSlider->setValue(c.value);
        EXPECT_NEAR(mSlider->getHandleTop(), c.top, 0.5) << c.value;
    }
    // Pins kBottom to the value that the style constant must keep.
    EXPECT_EQ(kBottom, 64);
}

TEST_F(SliderTest, DraggingTheHandleEditsTheValueBetweenOneBeginAndEnd)
{
    mSlider->setValue(0.f);
    // At value 0 the handle spans rows 109 to 118, so row 112 is on it and the press only grabs
    // it.
    mFrame->onMouseDown(CPoint(18, 112), kLButton); // on the handle
    EXPECT_TRUE(mListener.mValues.empty()) << "grabbing the handle moves nothing";
    // Moving up by the full travel of 89 rows takes the value to 1.
    mFrame->onMouseMoved(CPoint(18, 112 - 89), kLButton); // all the way up
    EXPECT_FLOAT_EQ(mSlider->getValue(), 1.f);
    // Far below the travel the value clamps at 0 rather than going negative.
    mFrame->onMouseMoved(CPoint(18, 500), kLButton); // far below
    EXPECT_FLOAT_EQ(mSlider->getValue(), 0.f);
    mFrame->onMouseUp(CPoint(18, 500), kLButton);
    EXPECT_EQ(mListener.mValues, (std::vector<float>{1.f, 0.f}));
    const std::vector<std::pair<VstInt32, VstInt32>> expected = {{audioMasterBeginEdit, 7},
                                                                 {audioMasterEndEdit, 7}};
    EXPECT_EQ(gHostCalls, expected);
}

// Each of three ways the frame can lose the slider in mid-drag must send exactly one end-edit, and
// later mouse calls must change nothing.
TEST_F(SliderTest, ADragTheWindowTakesAwayEndsItsEditOnce)
{
    struct Departure
    {
        const char* name;
        std::function<void()> go;
    };
    const Departure departures[] = {
        {"the slider leaves the window",
         [this]
         {
             mFrame->removeView(mSlider);
         }},
        {"the slider is hidden",
         [this]
         {
             mSlider->setVisible(false);
         }},
        {"the window closes",
         [this]
         {
             mEditor->close();
         }},
    };
    const std::vector<std::pair<VstInt32, VstInt32>> oneEdit = {{audioMasterBeginEdit, 7},
                                                                {audioMasterEndEdit, 7}};
    for (const Departure& departure : departures)
    {
        SCOPED_TRACE(departure.name);
        // After the window-closes case the editor has no frame, so it is reopened for the next
        // case.
        if (!mEditor->getFrame())
        {
            mEditor->open(nullptr);
            mFrame = mEditor->getFrame();
        }
        mSlider = new CVerticalSlider(CRect(10, 20, 26, 120), &mListener, 7, 20, 109, mHandle,
                                      mBack, CPoint(0, 0), kBottom);
        mSlider->remember(); // read after it has gone
        mFrame->addView(mSlider);
        gHostCalls.clear();
        // Fresh counts for each departure, so the checks cover only this drag.
        mListener = Listener();
        mSlider->setValue(0.f);
        mFrame->onMouseDown(CPoint(18, 112), kLButton);
        // Dragging up from the handle begins the edit and reports one value.
        mFrame->onMouseMoved(CPoint(18, 60), kLButton);
        departure.go();
        EXPECT_EQ(gHostCalls, oneEdit);
        EXPECT_EQ(mListener.mEnds, 1);
        EXPECT_FALSE(mSlider->isEditing());
        // Only when a frame remains: further moves and a release must neither end the edit again
        // nor report a value.
        if (CFrame* frame = mEditor->getFrame())
        {
            frame->onMouseMoved(CPoint(18, 30), kLButton);
            frame->onMouseUp(CPoint(18, 30), kLButton);
            frame->removeView(mSlider); // the hidden one
        }
        EXPECT_EQ(gHostCalls, oneEdit) << "ended once";
        EXPECT_EQ(mListener.mValues.size(), 1u) << "no value after the loss";
        // Balances remember, so the slider is freed once the frame has let it go as well.
        mSlider->forget();
    }
}

// The control begins an edit and removes itself within its own press; leaving must still close
// that edit toward the host, with the control's tag.
TEST_F(EditorFixture, AnEditBegunByAPressThatRemovesItsControlEndsAsItLeaves)
{
    class Vanishing : public CControl
    {
    public:
        using CControl::CControl;
        CMouseEventResult onMouseDown(const CPoint&, const CButtonState&) override
        {
            beginEdit();
            getFrame()->removeView(this); // before the frame could hold the mouse for it
            return kMouseEventHandled;
        }
    };
    mFrame->addView(new Vanishing(CRect(0, 0, 10, 10), &mListener, 3));
    mFrame->onMouseDown(CPoint(5, 5), kLButton);
    const std::vector<std::pair<VstInt32, VstInt32>> expected = {{audioMasterBeginEdit, 3},
                                                                 {audioMasterEndEdit, 3}};
    EXPECT_EQ(gHostCalls, expected);
}

TEST_F(SliderTest, APressBesideTheHandleCentresItOnTheMouse)
{
    mSlider->setValue(0.f);
    mFrame->onMouseDown(CPoint(18, 70), kLButton); // handle middle to row 70
    // With a 10-row handle, centring on row 70 puts its top at 65.
    EXPECT_NEAR(mSlider->getHandleTop(), 65, 0.5);
    // The jump reports one value before the release.
    EXPECT_EQ(mListener.mValues.size(), 1u);
    mFrame->onMouseUp(CPoint(18, 70), kLButton);
}

TEST_F(SliderTest, TopStyleGrowsDownwards)
{
    // Handle travel runs from row 0 to row 89 here.
    CVerticalSlider slider(CRect(0, 0, 16, 100), nullptr, 0, 0, 89, mHandle, mBack, CPoint(0, 0),
                           kTop);
    slider.setValue(1.f);
    // With the top style, value 1 puts the handle at the bottom of its travel.
    EXPECT_NEAR(slider.getHandleTop(), 89, 0.5);
}

// Pictures are written beside this test program, where the layer looks.
class ResourcePictures : public ::testing::Test
{
protected:
    // Writes the pictures once for the whole suite, into the folder the layer reads from.
    static void SetUpTestSuite()
    {
        std::string folder = CBitmap::getResourceFolder();
        mkdir(folder.c_str(), 0755);
        writePng(folder + "bmp01234.png", 7, 5);
        writePng(folder + "bmp01237.png", 3, 2);
        writeFile(folder + "bmp01237.bmp");
        writeFile(folder + "bmp01235.bmp"); // not a PNG: cannot be read here
        writeFile(folder + "bmp01238.png"); // a broken PNG
    }
    static void writePng(const std::string& inPath, int inWidth, int inHeight)
    {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, inWidth, inHeight);
        // The process id in the temporary name keeps test programs running in parallel from
        // writing to the same file.
        std::string temp = inPath + "." + std::to_string(getpid());
        cairo_surface_write_to_png(s, temp.c_str());
        cairo_surface_destroy(s);
        std::rename(temp.c_str(), inPath.c_str()); // whole, also with tests in parallel
    }
    static void writeFile(const std::string& inPath)
    {
        std::string temp = inPath + "." + std::to_string(getpid());
        if (FILE* f = std::fopen(temp.c_str(), "wb"))
        {
            std::fputs("not a picture", f);
            std::fclose(f);
        }
        std::rename(temp.c_str(), inPath.c_str());
    }
};

TEST_F(ResourcePictures, NumberedPicturesComeFromTheFolderBesideTheLibrary)
{
    const struct
    {
        int32_t id;
        CCoord width, height;
    } cases[] = {{1234, 7, 5}, {1237, 3, 2}, {1235, 0, 0}, {1238, 0, 0}, {1236, 0, 0}};
    for (const auto& c : cases)
    {
        CBitmap bitmap(c.id);
        EXPECT_EQ(bitmap.getWidth(), c.width) << c.id;
        EXPECT_EQ(bitmap.getHeight(), c.height) << c.id;
    }
    CBitmap byName("bmp01234.png");
    EXPECT_EQ(byName.getWidth(), 7);
    CBitmap outside("../bmp01234.png");
    EXPECT_EQ(outside.getWidth(), 0) << "names stay inside the folder";
}

TEST_F(ResourcePictures, AMissingPictureDrawsNothing)
{
    CBitmap missing(4321);
    COffscreenContext* context = COffscreenContext::create(nullptr, 10, 10);
    missing.draw(context, CRect(0, 0, 10, 10));
    // A fresh context is all transparent black, so all 100 pixels still matching means nothing was
    // drawn.
    EXPECT_EQ(CountPixels(context->getSurface(), MakeCColor(0, 0, 0, 0)), 100);
    context->forget();
}

} // namespace
