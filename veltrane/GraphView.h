#pragma once

#include "CControl.h"
#include "CPParams.h"

#include <atomic>
#include <cstdint>
#include <vector>

class BaseDLL;
class COffscreenContext;
class CPParamEdit;

// The pitch/pan graph of the window: pan across (-1 left to +1 right),
// pitch up (0 to 120 semitones). For every shown point it draws its LFO
// ranges as arrows coloured by rate around its home position, a green dot
// at its current position, the pan curve through the current positions as
// the audio path applies it, and a numbered marker at the home position.
// With the mouse the user drags markers (Ctrl: LFO amplitudes, Shift: LFO
// rates), adds points with a left click away from them and deletes them
// with a right click; the panel fields a gesture would change are framed.
//
// Threads: UpdatePositions runs on whichever thread calls the effect (the
// audio thread among them); it never waits and allocates nothing. It
// publishes the point count, shape value and positions under a sequence
// counter, so that the window's thread reads a whole set or tries again.
// Two refreshes never write at once: one that finds another writing leaves
// the work to it and marks the graph stale, which the window's idle and the
// next refresh catch up. Everything else is for the window's thread.
class GraphView : public CControl
{
public:
    // The margin between the view's edge and the plot, on every side.
    static constexpr int kMargin = 21;
    // Squared whole-pixel distance within which a marker is under the mouse.
    static constexpr int kReachSquared = 35;

    enum DragMode
    {
        kDragMove = 0,
        kDragAmplitudes = 1,
        kDragRates = 2
    };

    // inPanels is the window's array of five panels; inFrame makes the
    // off-screen pictures.
    GraphView(const CRect& inSize, CControlListener* inListener, int32_t inTag, BaseDLL* inEffect,
              CPParamEdit** inPanels, CFrame* inFrame);
    // A copy holds references of its own to the same pictures.
    GraphView(const GraphView& inOther);
    ~GraphView() override;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;
    void draw(CDrawContext* inContext) override;
    void onIdle() override;
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override;
    CMouseEventResult onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons) override;
    // Ends a drag, so that one released outside the window leaves nothing
    // behind (the next press, a right click among them, starts afresh).
    CMouseEventResult onMouseUp(const CPoint& inWhere, const CButtonState& inButtons) override;
    // A drag the window took away (the graph left it, or it closed) ends,
    // and the panel fields it framed are framed no more.
    void onMouseCancel() override;
    // Any thread. Each request to redraw is counted, so that one made while
    // the window's thread draws (and then marks the view clean) is not lost:
    // the next idle finds it undrawn and marks the view again.
    void setDirty(bool inState = true) override;

    // Any thread: re-reads count, shape value and positions from the effect
    // and marks the view dirty when one changed.
    void UpdatePositions();

    // A whole published set of the cached values.
    struct Positions
    {
        int32_t numPoints = 0;
        float shapeValue = -1.0f;
        CPoint home[kNumControlPoints];
        CPoint current[kNumControlPoints];
    };
    // Window's thread: the last whole set UpdatePositions published.
    Positions ReadPositions() const;

    const CRect& GetPlot() const { return mPlot; }
    int32_t GetDragIndex() const { return mDragIndex; }
    int32_t GetHighlightIndex() const { return mHighlightIndex; }
    int32_t GetHighlightMode() const { return mHighlightMode; }

    // The arrow colour of a normalized LFO rate: blue (slow) to orange (fast).
    static CColor LfoFreqColour(float inValue);

    // Window's thread, once the view has left the frame for good: releases
    // the off-screen pictures and markers; the view draws nothing after it.
    // The cached positions stay, for refreshes that may still come.
    void ReleasePictures();

protected:
    // inValue held to inLow..inHigh; NaN gives inLow.
    static float Clamp(float inValue, float inLow, float inHigh)
    {
        if (!(inValue >= inLow))
            return inLow;
        return inValue > inHigh ? inHigh : inValue;
    }

    // Mouse editing.
    int FindPointAt(const Positions& inPositions, const CPoint& inWhere) const;
    static int DragModeFromButtons(const CButtonState& inButtons);
    void OnLeftClick(int inMode, const CPoint& inWhere);
    void OnRightClick(const CPoint& inWhere);
    void BeginDrag(int inMode);
    // Brings the panel highlight up to date (also called by onIdle).
    virtual void UpdateHighlight(int inMode, const CPoint& inWhere);
    void ReportValue(int inIndex, float inValue);
    float PixelsToLfoHz(int inPixels) const;

    // Drawing.
    void DrawBackground();
    static COffscreenContext* MakeMarker(int inIndex, CFrame* inFrame);
    void DrawLfoArrow(const CPoint& inFrom, int inDx, int inDy, const CColor& inColour);
    void DrawPanCurve(const Positions& inPositions);
    double PlotWidth() const { return mPlot.right - mPlot.left; }
    double PlotHeight() const { return mPlot.bottom - mPlot.top; }

    // A cached position, published word by word under mSequence.
    struct SharedPoint
    {
        std::atomic<double> x{0.0};
        std::atomic<double> y{0.0};
    };

    std::vector<COffscreenContext*> mMarkers;
    BaseDLL* mEffect;
    CPParamEdit** mCPEdit;
    COffscreenContext* mOffscreen;
    COffscreenContext* mBackgroundOffscreen;
    int32_t mLastModifiers;
    CRect mPlot;
    std::atomic<int32_t> mNumPoints{0};
    SharedPoint mHome[kNumControlPoints];
    SharedPoint mCurrent[kNumControlPoints];
    std::atomic<float> mLastShapeValue{-1.0f};
    int32_t mDragIndex;
    int32_t mDragMode;
    int32_t mHighlightIndex;
    int32_t mHighlightMode;
    float mDragStartPanLfo;
    float mDragStartPitchLfo;
    CRect mLocalRect;

    // Odd while a refresh writes the cached values.
    std::atomic<uint32_t> mSequence{0};
    // Set while one refresh writes; another refresh leaves it the work.
    std::atomic<bool> mWriting{false};
    // A refresh was left undone; the window's idle catches it up.
    std::atomic<bool> mStale{false};
    // Requests to redraw, and how many of them the last draw had seen.
    std::atomic<uint32_t> mRedrawRequests{0};
    uint32_t mDrawnRequests = 0;
};
