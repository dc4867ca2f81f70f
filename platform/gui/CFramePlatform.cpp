/*
 * Opens a separate Xlib connection for each frame, makes a child window of the host's window with
 * a cairo surface on it, and maps it. X11FramePlatform reads that connection's queued events only
 * when the frame calls processEvents. It turns exposures into invalidateArea calls and buttons,
 * motion and crossings into the frame's mouse entries, and detects double clicks itself from press
 * time and distance. Calls that talk to the server run under an ErrorTrap, which records errors
 * for the trapped display and syncs on exit so that late errors are still caught. show copies the
 * listed areas of the frame's picture with a single fill.
 */
#include "CFramePlatform.h"

#include "CFrame.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include <cstdlib>

namespace
{

// Catches the X errors of the frames' own display connections while a trap
// lives; errors of other connections go on to the handler that was there
// before. Xlib's default handler ends the process, which no host error may
// do. Traps nest (an event handler may redraw); only the outermost one
// installs the handler. User-interface thread only.
class ErrorTrap
{
public:
    // The outer trap's display and flag are saved. sFailed starts false for this trap, and the
    // outer value is restored on destruction, so an inner failure never shows in the outer trap's
    // failed().
    explicit ErrorTrap(Display* inDisplay) : mDisplay(inDisplay), mOuterDisplay(sTrapped)
    {
        if (sDepth++ == 0)
            sPrevious = XSetErrorHandler(&handler);
        sTrapped = inDisplay;
        mOuterFailed = sFailed;
        sFailed = false;
    }
    ~ErrorTrap()
    {
        XSync(mDisplay, False); // every error of ours arrives while trapped
        sTrapped = mOuterDisplay;
        sFailed = mOuterFailed;
        if (--sDepth == 0)
        {
            XSetErrorHandler(sPrevious);
            sPrevious = nullptr;
        }
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool failed()
    {
        // Xlib reports errors asynchronously, so the sync makes sure the error of an earlier
        // request has reached the handler before the flag is read.
        XSync(mDisplay, False);
        return sFailed;
    }

private:
    static int handler(Display* inDisplay, XErrorEvent* inEvent)
    {
        if (inDisplay == sTrapped)
        {
            sFailed = true;
            return 0;
        }
        // Errors for any other display go to the handler that was there before, or are ignored
        // when there was none.
        return sPrevious ? sPrevious(inDisplay, inEvent) : 0;
    }

    Display* mDisplay;
    Display* mOuterDisplay;
    bool mOuterFailed;
    // This is the display of the innermost live trap; the handler compares against it.
    static Display* sTrapped;
    static XErrorHandler sPrevious;
    static bool sFailed;
    static int sDepth;
};

Display* ErrorTrap::sTrapped = nullptr;
XErrorHandler ErrorTrap::sPrevious = nullptr;
bool ErrorTrap::sFailed = false;
int ErrorTrap::sDepth = 0;

int32_t buttonsFromState(unsigned int inState)
{
    // Each X mask bit maps to one toolkit flag: ShiftMask | Button1Mask gives kLButton | kShift,
    // and Mod4Mask becomes kApple.
    int32_t buttons = 0;
    if (inState & Button1Mask)
        buttons |= kLButton;
    if (inState & Button2Mask)
        buttons |= kMButton;
    if (inState & Button3Mask)
        buttons |= kRButton;
    if (inState & ShiftMask)
        buttons |= kShift;
    if (inState & ControlMask)
        buttons |= kControl;
    if (inState & Mod1Mask)
        buttons |= kAlt;
    if (inState & Mod4Mask)
        buttons |= kApple;
    return buttons;
}

// X buttons 4 to 7 are the wheel, which this toolkit does not use.
int32_t buttonFromNumber(unsigned int inButton)
{
    switch (inButton)
    {
    case 1:
        return kLButton;
    case 2:
        return kMButton;
    case 3:
        return kRButton;
    case 8:
        return kButton4;
    case 9:
        return kButton5;
    default:
        return 0;
    }
}

// Two presses of the same button under 400 ms apart in server time, and within 4 pixels on each
// axis, make a double click.
const Time kDoubleClickTime = 400;  // milliseconds
const int kDoubleClickDistance = 4; // pixels

class X11FramePlatform : public CFramePlatform
{
public:
    X11FramePlatform(CFrame* inFrame, Display* inDisplay, Window inWindow,
                     cairo_surface_t* inSurface)
        : mFrame(inFrame), mDisplay(inDisplay), mWindow(inWindow), mSurface(inSurface)
    {
    }

    ~X11FramePlatform() override
    {
        {
            // The surface and window are destroyed under a trap because the host window, and this
            // child with it, may already be gone; the connection closes after the trap's sync.
            ErrorTrap trap(mDisplay);
            cairo_surface_destroy(mSurface);
            XDestroyWindow(mDisplay, mWindow);
        }
        XCloseDisplay(mDisplay);
    }

    void processEvents() override
    {
        ErrorTrap trap(mDisplay);
        // This drains only events already pending, without blocking; events for other windows on
        // this connection are discarded.
        while (XPending(mDisplay) > 0)
        {
            XEvent event;
            XNextEvent(mDisplay, &event);
            if (event.xany.window != mWindow)
                continue;
            handle(event);
        }
    }

    void show(const std::vector<CRect>& inAreas) override
    {
        CDrawContext* picture = mFrame->getPicture();
        if (!picture)
            return;
        ErrorTrap trap(mDisplay);
        cairo_t* cr = cairo_create(mSurface);
        // SOURCE replaces the window's pixels outright. All rectangles go into one path, so a
        // single fill copies every area; XFlush sends the requests without waiting for a reply.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, picture->getSurface(), 0, 0);
        for (const CRect& area : inAreas)
            cairo_rectangle(cr, area.left, area.top, area.getWidth(), area.getHeight());
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(mSurface);
        XFlush(mDisplay);
    }

    bool queryPointer(CPoint& outWhere, CButtonState& outButtons) const override
    {
        ErrorTrap trap(mDisplay);
        Window root, child;
        int rootX, rootY, x, y;
        unsigned int mask;
        if (!XQueryPointer(mDisplay, mWindow, &root, &child, &rootX, &rootY, &x, &y, &mask))
            return false; // on another screen
        // An error such as a window that no longer exists shows up only after the sync inside
        // failed().
        if (trap.failed())
            return false;
        outWhere = CPoint(x, y);
        outButtons = CButtonState(buttonsFromState(mask));
        return true;
    }

    unsigned long getWindow() const override { return mWindow; }

private:
    void handle(XEvent& inEvent)
    {
        switch (inEvent.type)
        {
        case Expose:
        {
            const XExposeEvent& e = inEvent.xexpose;
            // An exposure of x 10, y 20, width 30, height 5 marks (10,20,40,25), which is drawn at
            // the next updateNow.
            mFrame->invalidateArea(CRect(e.x, e.y, e.x + e.width, e.y + e.height));
            break;
        }
        case ButtonPress:
        {
            const XButtonEvent& e = inEvent.xbutton;
            int32_t button = buttonFromNumber(e.button);
            // Wheel and unknown buttons map to 0 and are dropped, and so are their releases.
            if (!button)
                break;
            int32_t buttons = buttonsFromState(e.state) | button;
            // A left press at 1000 ms and x 50, then another at 1300 ms and x 53, passes all tests
            // (300 < 400, 3 <= 4), so the second carries kDoubleClick.
            if (button == mLastButton && e.time - mLastPressTime < kDoubleClickTime &&
                std::abs(e.x - mLastPressX) <= kDoubleClickDistance &&
                std::abs(e.y - mLastPressY) <= kDoubleClickDistance)
            {
                buttons |= kDoubleClick;
                mLastButton = 0; // a third press starts over
            }
            else
            {
                mLastButton = button;
            }
            mLastPressTime = e.time;
            mLastPressX = e.x;
            mLastPressY = e.y;
            mFrame->onMouseDown(CPoint(e.x, e.y), CButtonState(buttons));
            break;
        }
        case ButtonRelease:
        {
            const XButtonEvent& e = inEvent.xbutton;
            int32_t button = buttonFromNumber(e.button);
            if (!button)
                break;
            // The release passes only the released button plus the modifiers; onMouseUp takes that
            // button out of the held state.
            int32_t modifiers = buttonsFromState(e.state) & kAllModifiers;
            mFrame->onMouseUp(CPoint(e.x, e.y), CButtonState(button | modifiers));
            break;
        }
        case MotionNotify:
        {
            // Only the latest position of a burst of moves matters; a move
            // behind a press or a release must stay behind it, or a drag
            // that waited in the queue whole would lose its moves.
            while (XEventsQueued(mDisplay, QueuedAlready) > 0)
            {
                XEvent next;
                XPeekEvent(mDisplay, &next);
                if (next.type != MotionNotify || next.xany.window != mWindow)
                    break;
                // Each following move replaces inEvent, so the frame sees only the last position
                // of the run.
                XNextEvent(mDisplay, &inEvent);
            }
            const XMotionEvent& e = inEvent.xmotion;
            mFrame->onMouseMoved(CPoint(e.x, e.y), CButtonState(buttonsFromState(e.state)));
            break;
        }
        case EnterNotify:
        {
            const XCrossingEvent& e = inEvent.xcrossing;
            // Entering is passed on as a move, so the views at the entry point get onMouseEntered
            // right away.
            mFrame->onMouseMoved(CPoint(e.x, e.y), CButtonState(buttonsFromState(e.state)));
            break;
        }
        case LeaveNotify:
        {
            // Also after a drag released outside the window (NotifyUngrab).
            const XCrossingEvent& e = inEvent.xcrossing;
            mFrame->onMouseExited(CPoint(e.x, e.y), CButtonState(buttonsFromState(e.state)));
            break;
        }
        default:
            break;
        }
    }

    CFrame* mFrame;
    Display* mDisplay;
    Window mWindow;
    cairo_surface_t* mSurface;
    // A value of 0 means no earlier press is waiting to pair into a double click.
    int32_t mLastButton = 0;
    Time mLastPressTime = 0;
    int mLastPressX = 0;
    int mLastPressY = 0;
};

} // namespace

std::unique_ptr<CFramePlatform> CFramePlatform::create(CFrame* inFrame, uintptr_t inParent,
                                                       int inWidth, int inHeight)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    Window window = 0;
    XWindowAttributes attributes;
    bool ok;
    {
        ErrorTrap trap(display);
        // Checking the parent first makes a window id the host no longer has fail here, before
        // anything is created.
        ok = XGetWindowAttributes(display, static_cast<Window>(inParent), &attributes) != 0 &&
             !trap.failed();
        if (ok)
        {
            XSetWindowAttributes set;
            set.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask |
                             PointerMotionMask | EnterWindowMask | LeaveWindowMask;
            // With no background pixmap, X does not clear exposed areas before the frame redraws
            // them.
            set.background_pixmap = None;
            // X refuses windows without area; an empty frame gets one pixel.
            window = XCreateWindow(display, static_cast<Window>(inParent), 0, 0,
                                   inWidth > 0 ? inWidth : 1, inHeight > 0 ? inHeight : 1, 0,
                                   CopyFromParent, InputOutput, CopyFromParent,
                                   CWEventMask | CWBackPixmap, &set);
            ok = !trap.failed();
        }
        if (ok)
        {
            // The new window's attributes supply the visual that the cairo surface needs.
            ok = XGetWindowAttributes(display, window, &attributes) != 0 && !trap.failed();
        }
    }
    if (!ok)
    {
        {
            // On failure, any window made so far is destroyed and the connection is closed, so
            // nothing remains open.
            ErrorTrap trap(display);
            if (window)
                XDestroyWindow(display, window);
        }
        XCloseDisplay(display);
        return nullptr;
    }
    // The surface gets the same size as the window, including the one-pixel minimum for an empty
    // frame.
    cairo_surface_t* surface = cairo_xlib_surface_create(
        display, window, attributes.visual, inWidth > 0 ? inWidth : 1, inHeight > 0 ? inHeight : 1);
    {
        ErrorTrap trap(display);
        // The flush sends the map request now rather than at the first event round.
        XMapWindow(display, window);
        XFlush(display);
    }
    return std::unique_ptr<CFramePlatform>(new X11FramePlatform(inFrame, display, window, surface));
}
