// Veltrane's window on a frame without a system window: it draws into a
// picture, and the tests call the frame's mouse entries and idle directly.
#pragma once

#include "BaseDLLEdit.h"
#include "CPParamEdit.h"
#include "Editor.h"
#include "GraphView.h"
#include "PixelProbe.h"
#include "vstgui.h"

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

// What a listener heard: values in order, and the begin and end of edits.
class RecordingListener : public CControlListener
{
public:
    struct Report
    {
        int32_t tag;
        float value;
    };
    void valueChanged(CControl* inControl) override
    {
        mReports.push_back({inControl->getTag(), inControl->getValue()});
        mEvents += "v";
    }
    void controlBeginEdit(CControl*) override { mEvents += "b"; }
    void controlEndEdit(CControl*) override { mEvents += "e"; }

    std::vector<Report> mReports;
    std::string mEvents;
};

// The effect with its window open, as a host would hold them.
class OpenWindow
{
public:
    explicit OpenWindow(int inProgram = -1, audioMasterCallback inHost = nullptr)
        : mEffect(std::make_unique<BaseDLLEdit>(inHost))
    {
        if (inProgram >= 0)
            mEffect->setProgram(inProgram);
        Open();
    }
    ~OpenWindow()
    {
        if (Frame())
            GetEditor()->close();
    }

    void Open()
    {
        GetEditor()->open(nullptr);
        Frame()->updateNow();
    }

    BaseDLLEdit& Effect() { return *mEffect; }
    Editor* GetEditor() { return static_cast<Editor*>(mEffect->getEditor()); }
    CFrame* Frame() { return GetEditor()->getFrame(); }
    GraphView* Graph() { return GetEditor()->GetGraph(); }
    CPParamEdit* Panel(int inIndex) { return GetEditor()->GetPanel(inIndex); }
    bool Shown(CView* inView) { return Frame()->isChild(inView); }
    int ShownPanels()
    {
        int count = 0;
        for (int i = 0; i < kNumControlPoints; ++i)
            count += Shown(Panel(i)) ? 1 : 0;
        return count;
    }

    // The plot's top-left corner in the frame.
    CPoint PlotOrigin() { return CPoint(Graph()->GetPlot().left, Graph()->GetPlot().top); }
    // Point i's marker in frame coordinates.
    CPoint Marker(int inIndex) { return Graph()->ReadPositions().home[inIndex] + PlotOrigin(); }

    void Move(const CPoint& inWhere, int32_t inButtons = 0)
    {
        Frame()->setCurrentMouseState(inWhere, inButtons);
        Frame()->onMouseMoved(inWhere, inButtons);
    }
    void Press(const CPoint& inWhere, int32_t inButtons = kLButton)
    {
        Frame()->setCurrentMouseState(inWhere, inButtons);
        Frame()->onMouseDown(inWhere, inButtons);
    }
    void Release(const CPoint& inWhere, int32_t inModifiers = 0)
    {
        Frame()->setCurrentMouseState(inWhere, inModifiers);
        Frame()->onMouseUp(inWhere, inModifiers);
    }
    void Click(const CPoint& inWhere, int32_t inButtons = kLButton)
    {
        Press(inWhere, inButtons);
        Release(inWhere, inButtons & kAllModifiers);
    }
    // A left drag in steps of one pixel along x, then along y.
    void Drag(const CPoint& inFrom, const CPoint& inTo, int32_t inModifiers = 0)
    {
        Press(inFrom, kLButton | inModifiers);
        Move(inTo, kLButton | inModifiers);
        Release(inTo, inModifiers);
    }

    // The host's idle: changes handed over from other threads are shown,
    // views get idle time and dirty views are redrawn.
    void Idle()
    {
        GetEditor()->idle();
        Frame()->dispatchIdle();
        Frame()->updateNow();
    }
    CDrawContext* Picture()
    {
        Frame()->updateNow();
        return Frame()->getPicture();
    }
    void Save(const char* inName)
    {
        const std::string path = std::string(VELTRANE_PICTURE_OUT) + "/" + inName;
        CDrawContext* picture = Picture();
        cairo_surface_flush(picture->getSurface());
        cairo_surface_write_to_png(picture->getSurface(), path.c_str());
    }

private:
    std::unique_ptr<BaseDLLEdit> mEffect;
};
