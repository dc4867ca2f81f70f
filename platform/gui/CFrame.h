// The root of a window: its children in order (later ones lie on top and
// receive the mouse first), a background picture, the redraw of dirty
// views, idle time and the mouse rules.
//
// With a system window (an X11 window id of the host's) the frame makes a
// child window on a display connection of its own; its events are handled
// when idle is called. Without one (null) it draws into an image only, and
// its mouse entries are called directly (by tests and hosts of pictures).
// Either way the picture is composed off screen (getPicture) and shown in
// one copy.
//
// Mouse rules: a press goes to the topmost view under the mouse; when it
// answers kMouseEventHandled it receives every following move with the full
// button state and then the release (a second button pressed meanwhile
// shows in those moves); kMouseEventNotHandled and
// kMouseEventNotImplemented pass the press to the views below. Without a
// press, moves go to the views under the mouse, topmost first, until one
// handles it, with the modifier bits only; those views count as under the
// mouse and hear onMouseEntered and onMouseExited when that changes. A
// press carries kDoubleClick when it is the second of a double click.
// A view that leaves the frame (removed, or the frame closing) or is hidden
// lets go of the mouse at once: if it held the mouse since a press, it
// hears onMouseCancel instead of the moves and release still to come, and
// if it counted as under the mouse, it hears onMouseExited.
//
// Idle time and redrawing happen in idle, that is when the host idles the
// editor; the views that want idle time get onIdle every 33 ms of it.
//
// User-interface thread only (see CView for the few calls other threads
// may make on views).
#pragma once

#include "CView.h"
#include "VSTGUIEditorInterface.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

class CFramePlatform;

class CFrame : public CView
{
public:
    CFrame(const CRect& inSize, void* inSystemWindow, VSTGUIEditorInterface* inEditor);
    ~CFrame() override;

    // Children. addView takes over the caller's reference; removeView lets
    // go of the view and releases it only when inWithForget is true.
    virtual bool addView(CView* inView);
    virtual bool removeView(CView* inView, bool inWithForget = true);
    virtual bool removeAll(bool inWithForget = true);
    bool isChild(CView* inView) const;
    int32_t getNbViews() const { return static_cast<int32_t>(mChildren.size()); }
    CView* getView(int32_t inIndex) const;

    // A view drawn over all children that receives every mouse event while
    // set (pop-up lists); remembered while set. Null clears it.
    void setModalView(CView* inView);
    CView* getModalView() const { return mModalView; }

    // Background picture (remembered), drawn at the frame's origin.
    void setBackground(CBitmap* inBackground) override;

    // Drawing
    void draw(CDrawContext* inContext) override;
    void drawRect(CDrawContext* inContext, const CRect& inUpdateRect) override;
    // Marks an area for redrawing at the next idle.
    void invalidateArea(const CRect& inRect);
    // Redraws the marked area and the dirty views now, and shows them.
    void updateNow();
    // The composed picture of the whole frame.
    CDrawContext* getPicture() const { return mPicture; }

    // Handles window events, gives idle time (every 33 ms) and redraws.
    void idle();
    // The same at a given moment; idle time is due 33 ms after the last.
    void idleAt(std::chrono::steady_clock::time_point inNow);
    // Gives every attached view that wants idle time its onIdle now.
    void dispatchIdle();

    // Mouse entries (frame coordinates), called by the window binding.
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseUp(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseExited(const CPoint& inWhere, const CButtonState& inButtons) override;
    // The last known pointer state, for a frame without a window (and the
    // modifier keys changing without a mouse event).
    void setCurrentMouseState(const CPoint& inWhere, const CButtonState& inButtons);

    // The buttons and modifier keys held now (live from the display when
    // there is a window).
    CButtonState getCurrentMouseButtons() const;
    // The pointer's position in frame coordinates; false (and (0, 0)) when
    // the frame cannot tell.
    bool getCurrentMouseLocation(CPoint& outWhere) const;
    CView* getMouseDownView() const { return mMouseDownView; }
    // The view lets go of the mouse (see the mouse rules above); for views
    // leaving the frame or being hidden.
    void takeMouseFrom(CView* inView);

    // The editor's begin and end of an edit.
    void beginEdit(int32_t inIndex);
    void endEdit(int32_t inIndex);
    VSTGUIEditorInterface* getEditor() const { return mEditor; }

    // The system window of this frame (an X11 window id), 0 without one.
    unsigned long getWindowId() const;
    // Whether it is the thread that made the frame.
    bool isOwnerThread() const;

    bool isTypeOf(const char* inName) const override;

    CFrame(const CFrame&) = delete;
    CFrame& operator=(const CFrame&) = delete;

private:
    void composeArea(const CRect& inRect);
    void collectDirty();
    CMouseEventResult updateMouseViews(const CPoint& inWhere, const CButtonState& inModifiers);
    void clearMouseViews(const CPoint& inWhere, const CButtonState& inModifiers);
    std::vector<CView*> snapshotChildren() const;
    void releaseSnapshot(std::vector<CView*>& inViews) const;

    VSTGUIEditorInterface* mEditor;
    std::vector<CView*> mChildren;
    std::vector<CView*> mMouseViews;
    CView* mMouseDownView = nullptr;
    CView* mModalView = nullptr;
    CDrawContext* mPicture = nullptr;
    std::vector<CRect> mInvalid;
    bool mDrawing = false;
    CPoint mMouseWhere;
    CButtonState mMouseButtons;
    std::chrono::steady_clock::time_point mLastIdle;
    std::unique_ptr<CFramePlatform> mPlatform;
    std::thread::id mOwnerThread;
};
