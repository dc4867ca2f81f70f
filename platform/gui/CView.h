// The base of everything shown in a frame. A view draws itself, answers the
// mouse and may ask for idle time. Coordinates are the frame's.
//
// Threads: the view tree belongs to the user-interface thread and the layer
// takes no lock. Only setDirty, isDirty (and a control's setValue, see
// CControl) may be called from other threads; invalid called there only marks
// the view dirty. Every other call is for the user-interface thread only.
#pragma once

#include "CBaseObject.h"
#include "CButtonState.h"
#include "CDrawContext.h"
#include "CRect.h"

#include <atomic>

class CBitmap;
class CFrame;

class CView : public CBaseObject
{
public:
    explicit CView(const CRect& inSize);
    CView(const CView& inOther);
    ~CView() override;

    // Drawing
    virtual void draw(CDrawContext* inContext);
    // What the frame calls: draw, then clean.
    virtual void drawRect(CDrawContext* inContext, const CRect& inUpdateRect);
    // Whether a redraw of inUpdateRect must include this view (overlap,
    // touching edges included).
    virtual bool checkUpdate(const CRect& inUpdateRect) const;
    // setDirty only marks the view; the frame redraws it at the next idle.
    virtual void setDirty(bool inState = true);
    virtual bool isDirty() const;
    // Has the frame redraw the view's area now (on the user-interface
    // thread; from any other thread it only marks the view dirty).
    virtual void invalid();
    void invalidRect(const CRect& inRect);

    // Mouse; inWhere in frame coordinates. The defaults answer
    // kMouseEventNotImplemented.
    virtual CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons);
    virtual CMouseEventResult onMouseUp(const CPoint& inWhere, const CButtonState& inButtons);
    virtual CMouseEventResult onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons);
    virtual CMouseEventResult onMouseEntered(const CPoint& inWhere, const CButtonState& inButtons);
    virtual CMouseEventResult onMouseExited(const CPoint& inWhere, const CButtonState& inButtons);
    // The frame took back the mouse this view held since its press, and no
    // release will come: the view left the frame or was hidden, or the
    // frame closed. The view ends what its press began (a control its edit).
    virtual void onMouseCancel() {}
    virtual bool hitTest(const CPoint& inWhere, const CButtonState& inButtons = -1);
    void setMouseEnabled(bool inEnabled) { mMouseEnabled = inEnabled; }
    bool getMouseEnabled() const { return mMouseEnabled; }

    // Idle: a view that wants it receives onIdle every 33 ms while attached.
    virtual void onIdle() {}
    void setWantsIdle(bool inWants) { mWantsIdle = inWants; }
    bool getWantsIdle() const { return mWantsIdle; }

    // Geometry
    const CRect& getViewSize() const { return size; }
    CRect& getViewSize(CRect& outRect) const
    {
        outRect = size;
        return outRect;
    }
    virtual void setViewSize(const CRect& inRect, bool inInvalid = true);
    CCoord getWidth() const { return size.getWidth(); }
    CCoord getHeight() const { return size.getHeight(); }
    void setVisible(bool inVisible);
    bool isVisible() const { return mVisible; }

    // Background picture, drawn by the views that use one (remembered).
    virtual void setBackground(CBitmap* inBackground);
    CBitmap* getBackground() const { return mBackground; }

    // Attachment to a frame; the frame calls these.
    virtual bool attached(CFrame* inFrame);
    virtual bool removed(CFrame* inFrame);
    bool isAttached() const { return mFrame != nullptr; }
    CFrame* getFrame() const { return mFrame; }

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;

protected:
    CRect size;

private:
    CFrame* mFrame = nullptr;
    CBitmap* mBackground = nullptr;
    std::atomic<bool> mDirty{false};
    bool mMouseEnabled = true;
    bool mWantsIdle = false;
    bool mVisible = true;
};
