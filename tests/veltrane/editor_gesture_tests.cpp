// Gestures the window takes from the mouse: a panel the host detaches while
// one of its controls is dragged or under the mouse, and the window closing
// during a drag. The host hears every edit that began end once, and no
// control keeps the highlight of a mouse that left it with its panel.
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

// What the host heard of edit gestures.
std::atomic<int> gBegins{0};
std::atomic<int> gEnds{0};

VstIntPtr EditCountingHost(AEffect*, VstInt32 inOpcode, VstInt32, VstIntPtr, void*, float)
{
    if (inOpcode == audioMasterVersion)
        return 2400;
    if (inOpcode == audioMasterBeginEdit)
        ++gBegins;
    else if (inOpcode == audioMasterEndEdit)
        ++gEnds;
    return 0;
}

// The window of a host that counts edits, showing three panels.
class CountingWindow : public OpenWindow
{
public:
    CountingWindow() : OpenWindow(-1, EditCountingHost)
    {
        Effect().setParameter(kParamNumCPs, 0.6f);
        gBegins = 0;
        gEnds = 0;
    }
};

CPoint Inside(CView* inView)
{
    const CRect& area = inView->getViewSize();
    return CPoint(area.left + 5, area.top + 5);
}

// Where a highlighted field or selector shows its green frame.
CColor LeftEdgeColour(OpenWindow& inWindow, CView* inView)
{
    const CRect& area = inView->getViewSize();
    return PixelAt(inWindow.Picture(), static_cast<int>(area.left),
                   static_cast<int>((area.top + area.bottom) / 2));
}

// Below the overlay and every control.
const CPoint kNowhere(5, 455);

// Hovers over inFrom, presses there and drags by inBy, the button held.
void StartDrag(OpenWindow& ioWindow, const CPoint& inFrom, const CPoint& inBy)
{
    ioWindow.Move(inFrom);
    ioWindow.Press(inFrom);
    ioWindow.Move(inFrom + inBy, kLButton);
}

TEST(EditorGestures, APanelDetachedDuringADragOnItsFieldEndsTheEdit)
{
    struct Case
    {
        const char* name;
        void (*setNumCPs)(OpenWindow&, float);
    };
    const Case cases[] = {
        {"on the window's thread",
         [](OpenWindow& ioWindow, float inValue)
         {
             ioWindow.Effect().setParameter(kParamNumCPs, inValue);
         }},
        {"from another thread, shown at idle",
         [](OpenWindow& ioWindow, float inValue)
         {
             std::thread([&] { ioWindow.Effect().setParameter(kParamNumCPs, inValue); }).join();
             ioWindow.Idle();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CountingWindow window;
        CPParamEdit* panel = window.Panel(2);
        CControl* field = panel->GetField(CPParams::kPitch);
        const CPoint from = Inside(field);
        StartDrag(window, from, CPoint(0, -10));
        c.setNumCPs(window, 0.3f);
        ASSERT_FALSE(window.Shown(panel));
        EXPECT_EQ(gEnds, 1) << "the edit ends as its field leaves";
        window.Move(from - CPoint(0, 20), kLButton);
        window.Release(from - CPoint(0, 20));
        EXPECT_EQ(gBegins, 1);
        EXPECT_EQ(gEnds, 1);
        // Shown again, with the mouse elsewhere, the field is not framed.
        c.setNumCPs(window, 0.6f);
        window.Move(kNowhere);
        EXPECT_EQ(LeftEdgeColour(window, field), kBlackCColor);
    }
}

TEST(EditorGestures, AControlUnderTheMouseLosesItsHighlightWithItsPanel)
{
    for (int32_t k : {CPParams::kPitch, CPParams::kPanLfoShape})
    {
        SCOPED_TRACE(k);
        CountingWindow window;
        CControl* control = window.Panel(2)->GetField(k);
        window.Move(Inside(control));
        ASSERT_EQ(LeftEdgeColour(window, control), kGreenCColor);
        window.Effect().setParameter(kParamNumCPs, 0.3f);
        window.Effect().setParameter(kParamNumCPs, 0.6f);
        window.Move(kNowhere);
        EXPECT_EQ(LeftEdgeColour(window, control), kBlackCColor);
    }
}

TEST(EditorGestures, AGraphDragWhosePointTheHostRemovesEndsThere)
{
    CountingWindow window;
    GraphView* graph = window.Graph();
    const CPoint marker = window.Marker(2);
    StartDrag(window, marker, CPoint(10, 0));
    ASSERT_EQ(graph->GetDragIndex(), 2);
    window.Effect().setParameter(kParamNumCPs, 0.3f);
    const float pan = window.Effect().getParameter(PointParamIndex(2, CPParams::kPan));
    const int reports = gBegins;
    window.Move(marker + CPoint(40, 0), kLButton);
    EXPECT_EQ(graph->GetDragIndex(), -1);
    EXPECT_EQ(gBegins, reports) << "nothing is reported for a point no longer shown";
    EXPECT_EQ(window.Effect().getParameter(PointParamIndex(2, CPParams::kPan)), pan);
    window.Release(marker + CPoint(40, 0));
    EXPECT_EQ(gBegins, gEnds);
}

TEST(EditorGestures, ClosingTheWindowDuringADragEndsItsEdit)
{
    {
        SCOPED_TRACE("a value field: one edit for the whole drag");
        CountingWindow window;
        const CPoint from = Inside(window.Panel(0)->GetField(CPParams::kPan));
        StartDrag(window, from, CPoint(0, -10));
        window.GetEditor()->close();
        EXPECT_EQ(gBegins, 1);
        EXPECT_EQ(gEnds, 1);
    }
    {
        SCOPED_TRACE("the graph: an edit for each value; the drag and its framing end");
        CountingWindow window;
        GraphView* graph = window.Graph();
        const CPoint marker = window.Marker(0);
        StartDrag(window, marker, CPoint(10, 0));
        ASSERT_EQ(graph->GetDragIndex(), 0);
        ASSERT_EQ(graph->GetHighlightIndex(), 0);
        window.GetEditor()->close();
        EXPECT_EQ(graph->GetDragIndex(), -1);
        EXPECT_EQ(graph->GetHighlightIndex(), -1);
        EXPECT_GT(gBegins, 0);
        EXPECT_EQ(gBegins, gEnds);
    }
}

} // namespace
