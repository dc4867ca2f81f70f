// Helpers for the window's tests: a host that records what the effect tells
// it, the effect with its window open on a frame that draws into a picture
// (no display needed), mouse gestures on that frame and picture reading.
#pragma once

#include "BaseDLLEdit.h"
#include "Editor.h"
#include "PixelProbe.h"
#include "vstgui.h"

#include <cairo.h>

#include <atomic>
#include <memory>
#include <string>

namespace torvinelwindow
{

// What the host heard: the last automated value of each parameter and the
// number of automations and edit gestures.
struct HostLog
{
    std::atomic<int> mAutomations{0};
    std::atomic<int> mBeginEdits{0};
    std::atomic<int> mEndEdits{0};
    std::atomic<float> mLastValue[kNumParameters];

    void Clear()
    {
        mAutomations = 0;
        mBeginEdits = 0;
        mEndEdits = 0;
        for (auto& value : mLastValue)
            value = -1.0f;
    }
};

inline HostLog gHostLog;

inline VstIntPtr RecordingHost(AEffect*, VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr, void*,
                               float inOpt)
{
    switch (inOpcode)
    {
    case audioMasterVersion:
        return 2400;
    case audioMasterAutomate:
        ++gHostLog.mAutomations;
        if (inIndex >= 0 && inIndex < kNumParameters)
            gHostLog.mLastValue[inIndex] = inOpt;
        return 0;
    case audioMasterBeginEdit:
        ++gHostLog.mBeginEdits;
        return 1;
    case audioMasterEndEdit:
        ++gHostLog.mEndEdits;
        return 1;
    default:
        return 0;
    }
}

// The effect with its window open in a frame without a system window.
class OpenWindow
{
public:
    OpenWindow() : mEffect(std::make_unique<BaseDLLEdit>(RecordingHost))
    {
        gHostLog.Clear();
        mEditor = mEffect->GetEditor();
        mEditor->open(nullptr);
        Frame()->updateNow();
    }
    ~OpenWindow()
    {
        if (mEditor->getFrame())
            mEditor->close();
    }

    BaseDLLEdit& Effect() { return *mEffect; }
    Editor& Window() { return *mEditor; }
    CFrame* Frame() { return mEditor->getFrame(); }
    CDrawContext* Picture() { return Frame()->getPicture(); }

    // A left-button drag from one point to another through inSteps moves.
    void Drag(CPoint inFrom, CPoint inTo, int inSteps = 4)
    {
        Frame()->onMouseMoved(inFrom, 0);
        Frame()->onMouseDown(inFrom, kLButton);
        for (int i = 1; i <= inSteps; ++i)
        {
            const double f = static_cast<double>(i) / inSteps;
            Frame()->onMouseMoved(
                CPoint(inFrom.x + (inTo.x - inFrom.x) * f, inFrom.y + (inTo.y - inFrom.y) * f),
                kLButton);
        }
        Frame()->onMouseUp(inTo, kLButton);
        Frame()->updateNow();
    }

    void Click(CPoint inWhere)
    {
        Frame()->onMouseMoved(inWhere, 0);
        Frame()->onMouseDown(inWhere, kLButton);
        Frame()->onMouseUp(inWhere, kLButton);
        Frame()->updateNow();
    }

private:
    std::unique_ptr<BaseDLLEdit> mEffect;
    Editor* mEditor;
};

// A copy of a context's pixels within an area, to compare two drawings.
inline std::string PixelsOf(CDrawContext* inContext, const CRect& inArea)
{
    std::string pixels;
    for (int y = static_cast<int>(inArea.top); y < inArea.bottom; ++y)
        for (int x = static_cast<int>(inArea.left); x < inArea.right; ++x)
        {
            const CColor p = PixelAt(inContext, x, y);
            pixels += static_cast<char>(p.red);
            pixels += static_cast<char>(p.green);
            pixels += static_cast<char>(p.blue);
        }
    return pixels;
}

inline void SavePicture(CDrawContext* inContext, const char* inName)
{
    const std::string path = std::string(TORVINEL_PICTURE_DIR) + "/" + inName;
    cairo_surface_flush(inContext->getSurface());
    cairo_surface_write_to_png(inContext->getSurface(), path.c_str());
}

} // namespace torvinelwindow
