// The frame in a real X11 window: a display server of the test's own
// (Xvfb), a top-level window standing for the host's, real pointer events
// through XTest, and the window's picture compared with the off-screen one.
#include <gtest/gtest.h>
// After gtest: Xlib defines macros such as None.
#include "PixelProbe.h"
#include "TestViews.h"
#include "XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{

const CColor kRed = MakeCColor(255, 0, 0);

class Clickable : public TestView
{
public:
    using TestView::TestView;
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override
    {
        TestView::onMouseDown(inWhere, inButtons);
        mColour = kGreenCColor;
        invalid();
        return kMouseEventHandled;
    }
};

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(mServer.start(error)) << error;
        mHost = XOpenDisplay(mServer.name().c_str());
        ASSERT_NE(mHost, nullptr);
        int event, error2, major, minor;
        ASSERT_TRUE(XTestQueryExtension(mHost, &event, &error2, &major, &minor));
        mParent = XCreateSimpleWindow(mHost, DefaultRootWindow(mHost), 0, 0, 200, 120, 0, 0, 0);
        XMapWindow(mHost, mParent);
        XSync(mHost, False);
    }
    void TearDown() override
    {
        if (mHost)
        {
            XDestroyWindow(mHost, mParent);
            XCloseDisplay(mHost);
        }
    }
    // Lets the frame handle what arrived until inDone holds or 3 s passed.
    template <typename Done>
    bool idleUntil(CFrame* inFrame, Done inDone)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < end)
        {
            inFrame->idle();
            if (inDone())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Idles a little while: the window is mapped and drawn.
    void settle(CFrame* inFrame)
    {
        for (int i = 0; i < 30; ++i)
        {
            inFrame->idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void clickAt(CFrame* inFrame, int inX, int inY, unsigned int inButton = 1)
    {
        Window child;
        int rootX, rootY;
        XTranslateCoordinates(mHost, static_cast<Window>(inFrame->getWindowId()),
                              DefaultRootWindow(mHost), inX, inY, &rootX, &rootY, &child);
        XTestFakeMotionEvent(mHost, DefaultScreen(mHost), rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(mHost, inButton, True, CurrentTime);
        XTestFakeButtonEvent(mHost, inButton, False, CurrentTime);
        XSync(mHost, False);
    }

    XvfbServer mServer;
    Display* mHost = nullptr;
    Window mParent = 0;
};

TEST_F(WindowTest, AClickThroughXReachesTheViewAndTheWindowShowsTheOffscreenPicture)
{
    CFrame* frame = new CFrame(CRect(0, 0, 160, 80), reinterpret_cast<void*>(mParent), nullptr);
    ASSERT_NE(frame->getWindowId(), 0u);
    Clickable* button = new Clickable(CRect(20, 20, 60, 50), kRed);
    CTextLabel* label = new CTextLabel(CRect(70, 10, 150, 30), "Render Level");
    frame->addView(button);
    frame->addView(label);
    settle(frame);

    clickAt(frame, 30, 25);
    ASSERT_TRUE(idleUntil(frame, [&] { return button->mEvents.size() >= 3; }));
    ASSERT_FALSE(button->mEvents.empty());
    const MouseEvent* down = nullptr;
    for (const MouseEvent& e : button->mEvents)
        if (e.kind == "down")
            down = &e;
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->where, CPoint(30, 25));
    EXPECT_EQ(down->buttons & kAllMouseButtons, kLButton);
    EXPECT_EQ(button->mEvents.back().kind, "up");
    frame->idle();

    XImage* image = XGetImage(mHost, static_cast<Window>(frame->getWindowId()), 0, 0, 160, 80,
                              AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    int differing = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x)
        {
            unsigned long p = XGetPixel(image, x, y);
            CColor shown = MakeCColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            if (shown != PixelAt(frame->getPicture(), x, y))
                ++differing;
        }
    XDestroyImage(image);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(PixelAt(frame->getPicture(), 30, 30), kGreenCColor) << "redrawn after the click";
    frame->forget();
}

TEST_F(WindowTest, ModifierKeysAndDoubleClicksComeFromTheDisplay)
{
    CFrame* frame = new CFrame(CRect(0, 0, 160, 80), reinterpret_cast<void*>(mParent), nullptr);
    Clickable* button = new Clickable(CRect(0, 0, 160, 80), kRed);
    frame->addView(button);
    settle(frame);
    KeyCode shift = XKeysymToKeycode(mHost, XK_Shift_L);
    XTestFakeKeyEvent(mHost, shift, True, CurrentTime);
    XSync(mHost, False);
    EXPECT_TRUE(frame->getCurrentMouseButtons() & kShift) << "no mouse event needed";
    XTestFakeKeyEvent(mHost, shift, False, CurrentTime);
    XSync(mHost, False);
    EXPECT_FALSE(frame->getCurrentMouseButtons() & kShift);

    clickAt(frame, 40, 40);
    clickAt(frame, 40, 40);
    int presses = 0;
    ASSERT_TRUE(idleUntil(frame,
                          [&]
                          {
                              presses = 0;
                              for (const MouseEvent& e : button->mEvents)
                                  presses += e.kind == "down";
                              return presses == 2;
                          }));
    std::vector<int32_t> downs;
    for (const MouseEvent& e : button->mEvents)
        if (e.kind == "down")
            downs.push_back(e.buttons);
    EXPECT_FALSE(downs[0] & kDoubleClick);
    EXPECT_TRUE(downs[1] & kDoubleClick);
    CPoint where;
    EXPECT_TRUE(frame->getCurrentMouseLocation(where));
    EXPECT_EQ(where, CPoint(40, 40));
    frame->forget();
}

// A busy host idles late: a whole drag may wait in the queue at once. Its
// moves are only merged where they follow each other, never pulled ahead of
// the press or the release between them.
TEST_F(WindowTest, ADragQueuedAllAtOnceArrivesInItsOrder)
{
    CFrame* frame = new CFrame(CRect(0, 0, 160, 80), reinterpret_cast<void*>(mParent), nullptr);
    TestView* view = new TestView(CRect(0, 0, 160, 80), kRed);
    frame->addView(view);
    settle(frame);
    view->mEvents.clear();

    auto moveTo = [&](int inX, int inY)
    {
        Window child;
        int rootX, rootY;
        XTranslateCoordinates(mHost, static_cast<Window>(frame->getWindowId()),
                              DefaultRootWindow(mHost), inX, inY, &rootX, &rootY, &child);
        XTestFakeMotionEvent(mHost, DefaultScreen(mHost), rootX, rootY, CurrentTime);
    };
    moveTo(20, 20);
    XTestFakeButtonEvent(mHost, 1, True, CurrentTime);
    moveTo(40, 30);
    moveTo(60, 40);
    XTestFakeButtonEvent(mHost, 1, False, CurrentTime);
    moveTo(100, 60);
    XSync(mHost, False);
    ASSERT_TRUE(idleUntil(frame,
                          [&]
                          {
                              for (const MouseEvent& e : view->mEvents)
                                  if (e.kind == "up")
                                      return true;
                              return false;
                          }));
    settle(frame);

    // What the view heard from the press on: the press, the drag's moves
    // with the button held, the release where they ended, then a plain move.
    std::vector<MouseEvent> heard;
    for (const MouseEvent& e : view->mEvents)
        if (e.kind == "down" || !heard.empty())
            heard.push_back(e);
    std::string told;
    for (const MouseEvent& e : heard)
        told += e.kind + " " + std::to_string(static_cast<int>(e.where.x)) + "," +
                std::to_string(static_cast<int>(e.where.y)) + "; ";
    SCOPED_TRACE(told);
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(heard.front().where, CPoint(20, 20));
    for (size_t i = 1; i + 2 < heard.size(); ++i)
    {
        EXPECT_EQ(heard[i].kind, "moved");
        EXPECT_EQ(heard[i].buttons & kAllMouseButtons, kLButton);
    }
    const MouseEvent& lastDrag = heard[heard.size() - 3];
    EXPECT_EQ(lastDrag.where, CPoint(60, 40));
    const MouseEvent& up = heard[heard.size() - 2];
    EXPECT_EQ(up.kind, "up");
    EXPECT_EQ(up.where, CPoint(60, 40));
    EXPECT_EQ(heard.back().kind, "moved");
    EXPECT_EQ(heard.back().buttons & kAllMouseButtons, 0);
    frame->forget();
}

TEST_F(WindowTest, AMissingOrVanishedHostWindowNeverStopsTheProgram)
{
    // A parent id that names no window: the frame works without one.
    CFrame* orphan = new CFrame(CRect(0, 0, 50, 50), reinterpret_cast<void*>(0x7fffff0), nullptr);
    EXPECT_EQ(orphan->getWindowId(), 0u);
    orphan->idle();
    orphan->forget();
    // The host destroys its window before the editor closes.
    Window doomed = XCreateSimpleWindow(mHost, DefaultRootWindow(mHost), 0, 0, 50, 50, 0, 0, 0);
    XSync(mHost, False);
    CFrame* frame = new CFrame(CRect(0, 0, 0, 0), reinterpret_cast<void*>(doomed), nullptr);
    EXPECT_NE(frame->getWindowId(), 0u) << "an empty frame still gets a window";
    XDestroyWindow(mHost, doomed);
    XSync(mHost, False);
    frame->idle();
    CPoint where;
    frame->getCurrentMouseLocation(where);
    frame->forget();
}

} // namespace

// Host tests start one program after another on their suite's display,
// each its only client while it runs. A server that reset itself whenever
// its last client left would refuse the next program now and then (the
// busier the machine, the more often), failing a test for no fault of the
// program's.
TEST(DisplayServerOfATest, AcceptsProgramsThatConnectOneAfterAnother)
{
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    int refused = 0;
    for (int i = 0; i < 200; ++i)
    {
        Display* display = XOpenDisplay(server.name().c_str());
        if (!display)
        {
            ++refused;
            continue;
        }
        XSync(display, False);
        XCloseDisplay(display);
    }
    EXPECT_EQ(refused, 0);
}
