// Reference counting and who owns what: a view added to the frame belongs
// to it; removal releases it only when asked; pictures, fonts and
// off-screen contexts are counted where they are kept. Run under ASan and
// LeakSanitizer, a wrong count shows as a leak or a use after free.
#include "TestViews.h"

#include <gtest/gtest.h>

namespace
{

const CColor kRed = MakeCColor(255, 0, 0);

TEST(Ownership, ObjectsAreBornWithOneReferenceAndDieAtZero)
{
    bool deleted = false;
    // The flag given to the constructor turns true once the view is deleted, so the count is
    // checked without touching freed memory.
    TestView* view = new TestView(CRect(0, 0, 1, 1), kRed, &deleted);
    EXPECT_EQ(view->getNbReference(), 1);
    view->remember();
    EXPECT_EQ(view->getNbReference(), 2);
    view->forget();
    EXPECT_FALSE(deleted);
    view->forget();
    EXPECT_TRUE(deleted);
}

TEST(Ownership, TheFrameOwnsItsViewsAndRemovalReleasesOnlyWhenAsked)
{
    bool keptDeleted = false, releasedDeleted = false, ownedDeleted = false;
    CFrame* frame = new CFrame(CRect(0, 0, 50, 50), nullptr, nullptr);
    TestView* kept = new TestView(CRect(0, 0, 5, 5), kRed, &keptDeleted);
    TestView* released = new TestView(CRect(0, 0, 5, 5), kRed, &releasedDeleted);
    TestView* owned = new TestView(CRect(0, 0, 5, 5), kRed, &ownedDeleted);
    for (CView* view :
         {static_cast<CView*>(kept), static_cast<CView*>(released), static_cast<CView*>(owned)})
        EXPECT_TRUE(frame->addView(view));
    // Adding takes over the caller's reference instead of adding one, so the count stays at 1.
    EXPECT_EQ(kept->getNbReference(), 1) << "adding takes over the caller's reference";
    EXPECT_FALSE(frame->addView(kept)) << "a view is in the frame once";
    EXPECT_EQ(kept->getFrame(), frame);

    // Removal without release hands the frame's reference back to the caller: the view lives on
    // and no longer points to a frame.
    EXPECT_TRUE(frame->removeView(kept, false));
    EXPECT_FALSE(keptDeleted);
    EXPECT_EQ(kept->getFrame(), nullptr);
    EXPECT_TRUE(frame->removeView(released, true));
    EXPECT_TRUE(releasedDeleted);
    EXPECT_FALSE(frame->removeView(kept, false)) << "not a child any more";

    // Added again, so releasing the frame deletes kept along with owned.
    frame->addView(kept); // shown again: the frame owns it again
    frame->forget();
    EXPECT_TRUE(keptDeleted);
    EXPECT_TRUE(ownedDeleted);
}

TEST(Ownership, ChildrenKeepTheirOrderThroughRemovalAndAdding)
{
    CFrame* frame = new CFrame(CRect(0, 0, 50, 50), nullptr, nullptr);
    TestView* views[3];
    for (TestView*& v : views)
    {
        v = new TestView(CRect(0, 0, 5, 5), kRed);
        frame->addView(v);
    }
    // A view removed and added again goes to the end of the list; asking for a position past the
    // end gives null.
    frame->removeView(views[0], false);
    frame->addView(views[0]);
    EXPECT_EQ(frame->getView(0), views[1]);
    EXPECT_EQ(frame->getView(1), views[2]);
    EXPECT_EQ(frame->getView(2), views[0]);
    EXPECT_EQ(frame->getView(3), nullptr);
    frame->forget();
}

TEST(Ownership, PicturesAreRememberedWhereTheyAreKept)
{
    CBitmap* picture = new CBitmap(4, 4);
    {
        CFrame* frame = new CFrame(CRect(0, 0, 10, 10), nullptr, nullptr);
        frame->setBackground(picture);
        CVerticalSlider* slider =
            new CVerticalSlider(CRect(0, 0, 4, 4), nullptr, 0, 0, 0, picture, picture);
        // 4 = the creator's reference, the frame's background and the slider's two picture
        // arguments, which are the same picture; releasing the frame releases the slider and the
        // background, leaving 1.
        EXPECT_EQ(picture->getNbReference(), 4);
        frame->addView(slider);
        frame->forget();
    }
    EXPECT_EQ(picture->getNbReference(), 1);
    picture->forget();
}

TEST(Ownership, OffscreenContextsAndPathsBelongToTheirCaller)
{
    COffscreenContext* context = COffscreenContext::create(nullptr, 8, 8);
    EXPECT_EQ(context->getNbReference(), 1);
    // A path made by the context starts with one reference, which belongs to the caller.
    CGraphicsPath* path = context->createGraphicsPath();
    EXPECT_EQ(path->getNbReference(), 1);
    path->forget();
    CFontDesc* font = new CFontDesc("Arial", 20);
    context->setFont(font);
    // The context adds a reference to the font it is given, so the count rises to 2.
    EXPECT_EQ(font->getNbReference(), 2);
    font->forget(); // the context keeps the font alive while it uses it
    // After the caller's forget the context still measures with the 20-point font, so the string
    // is wider than 40.
    EXPECT_EQ(context->getStringWidth("HELP") > 40, true);
    context->forget();
}

TEST(Ownership, CopiesAreNewObjectsWithTheirOwnReference)
{
    CTextLabel label(CRect(1, 2, 3, 4), "caption");
    label.setTag(9);
    label.remember();
    CBaseObject* copy = label.newCopy();
    CTextLabel* copied = static_cast<CTextLabel*>(copy);
    // The copy starts with its own single reference, carries no frame, and keeps the tag, text,
    // size and type of the original.
    EXPECT_EQ(copied->getNbReference(), 1);
    EXPECT_EQ(copied->getTag(), 9);
    EXPECT_STREQ(copied->getText(), "caption");
    EXPECT_EQ(copied->getViewSize(), CRect(1, 2, 3, 4));
    EXPECT_EQ(copied->getFrame(), nullptr);
    EXPECT_TRUE(copied->isTypeOf("CTextLabel"));
    copy->forget();
    COptionMenu menu(CRect(0, 0, 10, 10), nullptr, 0);
    menu.addEntry("a");
    menu.addEntry("b");
    menu.setCurrent(1);
    COptionMenu* menuCopy = static_cast<COptionMenu*>(menu.newCopy());
    EXPECT_EQ(menuCopy->getNbEntries(), 2);
    // The menu copy keeps both entries and the chosen index.
    EXPECT_EQ(menuCopy->getCurrentIndex(), 1);
    menuCopy->forget();
}

TEST(Ownership, AFrameGoneDuringADragOrWithAListOpenLeavesNothingBehind)
{
    CFrame* frame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
    frame->addView(new TestView(CRect(0, 0, 50, 50), kRed));
    COptionMenu* menu = new COptionMenu(CRect(50, 50, 90, 60), nullptr, 0);
    menu->addEntry("one");
    frame->addView(menu);
    // The move and press start a capture on the test view, so the frame is released in the middle
    // of a drag.
    frame->onMouseMoved(CPoint(10, 10), 0);
    frame->onMouseDown(CPoint(10, 10), kLButton);
    frame->forget();

    frame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
    menu = new COptionMenu(CRect(50, 50, 90, 60), nullptr, 0);
    menu->addEntry("one");
    frame->addView(menu);
    // The press on the menu opens its list; the frame is then released with the list still open,
    // and the sanitizers report any object left over or used after its release.
    frame->onMouseDown(CPoint(60, 55), kLButton);
    ASSERT_TRUE(menu->isPopupOpen());
    frame->forget();
}

} // namespace
