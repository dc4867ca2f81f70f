// Test helpers for the widgets: reading pictures back (beside PixelProbe.h),
// a view that paints itself in one colour, and a frame that records what it
// is asked to do.
#pragma once

#include "PixelProbe.h"
#include "vstgui.h"

#include <cairo.h>

#include <string>
#include <vector>

// The rows of column inX painted in inColour, as [first, last + 1); empty
// (0, 0) when none. Checks that they form one run.
struct PixelRun
{
    int begin = 0;
    int end = 0;
    bool contiguous = true;
};

inline PixelRun ColumnRun(CDrawContext* inContext, int inX, const CColor& inColour)
{
    PixelRun run;
    bool inside = false;
    bool seen = false;
    for (int y = 0; y < inContext->getHeight(); ++y)
    {
        const bool match = PixelAt(inContext, inX, y) == inColour;
        if (match && !seen)
        {
            run.begin = y;
            seen = inside = true;
        }
        else if (match && !inside)
        {
            run.contiguous = false;
        }
        else if (!match && inside)
        {
            run.end = y;
            inside = false;
        }
    }
    if (inside)
        run.end = static_cast<int>(inContext->getHeight());
    return run;
}

inline void SavePicture(CDrawContext* inContext, const char* inName)
{
    const std::string path = std::string(WIDGETS_PICTURE_DIR) + "/" + inName;
    cairo_surface_flush(inContext->getSurface());
    cairo_surface_write_to_png(inContext->getSurface(), path.c_str());
}

// A stand-in for a window control: paints its rectangle in one colour.
class PaintedView : public CView
{
public:
    PaintedView(const CRect& inSize, const CColor& inColour) : CView(inSize), mColour(inColour) {}
    void draw(CDrawContext* inContext) override
    {
        inContext->setFillColor(mColour);
        inContext->drawRect(size, kDrawFilled);
    }

private:
    CColor mColour;
};

// A frame without a window that records every addView and removeView.
class RecordingFrame : public CFrame
{
public:
    struct Call
    {
        bool add;
        CView* view;
        bool withForget;
        bool operator==(const Call& inOther) const
        {
            return add == inOther.add && view == inOther.view && withForget == inOther.withForget;
        }
    };

    explicit RecordingFrame(const CRect& inSize) : CFrame(inSize, nullptr, nullptr) {}

    bool addView(CView* inView) override
    {
        mCalls.push_back({true, inView, false});
        return CFrame::addView(inView);
    }
    bool removeView(CView* inView, bool inWithForget = true) override
    {
        mCalls.push_back({false, inView, inWithForget});
        return CFrame::removeView(inView, inWithForget);
    }

    std::vector<CView*> Children() const
    {
        std::vector<CView*> views;
        views.reserve(static_cast<size_t>(getNbViews()));
        for (int32_t i = 0; i < getNbViews(); ++i)
            views.push_back(getView(i));
        return views;
    }

    std::vector<Call> mCalls;
};
