// The graph's data, drawing and idle handling; its mouse editing is in
// GraphViewMouse.cpp.
#include "GraphView.h"

#include "BaseDLL.h"
#include "CFrame.h"
#include "COffscreenContext.h"
#include "ControlPoint.h"
#include "Helpers.h"
#include "MathConstants.h"
#include "PanProgram.h"
#include "PointParamLaws.h"
#include "WaveShapeEnum.h"

#include <cmath>
#include <cstring>

namespace
{
// Axis lines, axis arrows and axis labels of the background.
const CColor kAxisGrey = {127, 127, 127, 255};

// A normalized value as the graph places it: within 0..1, NaN at 0, so that
// no value a host can store puts anything outside the plot.
float Unit(float inValue)
{
    // Examples: 1.3 gives 1, -0.2 gives 0, and NaN fails both comparisons and gives 0.
    return inValue > 1.0f ? 1.0f : (inValue >= 0.0f ? inValue : 0.0f);
}

bool Differs(double inA, double inB)
{
    // Written as a failed equality, so a NaN coordinate always counts as a change.
    return !(inA == inB);
}
} // namespace

GraphView::GraphView(const CRect& inSize, CControlListener* inListener, int32_t inTag,
                     BaseDLL* inEffect, CPParamEdit** inPanels, CFrame* inFrame)
    : CControl(inSize, inListener, inTag, nullptr),
      mEffect(inEffect),
      mCPEdit(inPanels),
      mOffscreen(nullptr),
      mBackgroundOffscreen(nullptr),
      mLastModifiers(0),
      mPlot(inSize.left + kMargin, inSize.top + kMargin, inSize.right - kMargin,
            inSize.bottom - kMargin),
      mDragIndex(-1),
      mDragMode(kDragMove),
      mHighlightIndex(-1),
      mHighlightMode(kDragMove),
      mDragStartPanLfo(0.0f),
      mDragStartPitchLfo(0.0f),
      mLocalRect(0, 0, inSize.right - inSize.left, inSize.bottom - inSize.top)
{
    // Needed for onIdle, which catches up stale positions and pending redraws.
    setWantsIdle(true);
    const CCoord width = mLocalRect.right;
    const CCoord height = mLocalRect.bottom;
    // Either creation may fail and give null; DrawBackground and draw then do nothing.
    mOffscreen = COffscreenContext::create(inFrame, width, height);
    mBackgroundOffscreen = COffscreenContext::create(inFrame, width, height);
    // The background is drawn once here and copied at the start of every draw.
    DrawBackground();
    for (int i = 0; i < kNumControlPoints; ++i)
        mMarkers.push_back(MakeMarker(i, inFrame));
}

// A copy shares the pictures and takes its own reference on each, so every copy can forget its own
// in ReleasePictures.
GraphView::GraphView(const GraphView& inOther)
    : CControl(inOther),
      mMarkers(inOther.mMarkers),
      mEffect(inOther.mEffect),
      mCPEdit(inOther.mCPEdit),
      mOffscreen(inOther.mOffscreen),
      mBackgroundOffscreen(inOther.mBackgroundOffscreen),
      mLastModifiers(inOther.mLastModifiers),
      mPlot(inOther.mPlot),
      mNumPoints(inOther.mNumPoints.load()),
      mLastShapeValue(inOther.mLastShapeValue.load()),
      mDragIndex(inOther.mDragIndex),
      mDragMode(inOther.mDragMode),
      mHighlightIndex(inOther.mHighlightIndex),
      mHighlightMode(inOther.mHighlightMode),
      mDragStartPanLfo(inOther.mDragStartPanLfo),
      mDragStartPitchLfo(inOther.mDragStartPitchLfo),
      mLocalRect(inOther.mLocalRect)
{
    // The cached coordinates are atomics, which cannot be copied, so they are loaded one by one.
    for (int i = 0; i < kNumControlPoints; ++i)
    {
        mHome[i].x = inOther.mHome[i].x.load();
        mHome[i].y = inOther.mHome[i].y.load();
        mCurrent[i].x = inOther.mCurrent[i].x.load();
        mCurrent[i].y = inOther.mCurrent[i].y.load();
    }
    if (mOffscreen)
        mOffscreen->remember();
    if (mBackgroundOffscreen)
        mBackgroundOffscreen->remember();
    for (COffscreenContext* marker : mMarkers)
        if (marker)
            marker->remember();
}

GraphView::~GraphView()
{
    // ReleasePictures clears what it forgets, so a window close that already called it leaves
    // nothing to forget twice.
    ReleasePictures();
}

void GraphView::ReleasePictures()
{
    if (mOffscreen)
    {
        mOffscreen->forget();
        mOffscreen = nullptr;
    }
    if (mBackgroundOffscreen)
    {
        mBackgroundOffscreen->forget();
        mBackgroundOffscreen = nullptr;
    }
    for (COffscreenContext* marker : mMarkers)
        if (marker)
            marker->forget();
    // Swapping with an empty vector frees the storage too; draw's marker loop then finds no
    // markers.
    std::vector<COffscreenContext*>().swap(mMarkers);
}

bool GraphView::isTypeOf(const char* inName) const
{
    return (inName != nullptr && std::strcmp(inName, "GraphView") == 0) ||
           CControl::isTypeOf(inName);
}

CBaseObject* GraphView::newCopy() const
{
    return new GraphView(*this);
}

void GraphView::UpdatePositions()
{
    // mWriting works as a try-lock: exchange answers the old flag, so a second caller never waits.
    // It marks the values stale, and onIdle repeats the refresh.
    if (mWriting.exchange(true, std::memory_order_acquire))
    {
        // Another thread is writing the same values just now.
        mStale.store(true, std::memory_order_relaxed);
        return;
    }
    // Cleared before reading, so a caller turned away from now on leaves the flag set for the next
    // idle.
    mStale.store(false, std::memory_order_relaxed);

    const double plotW = PlotWidth();
    const double plotH = PlotHeight();
    const int32_t n = PanProgram::NumCPsFromValue(mEffect->getParameter(kParamNumCPs));
    const float shape = mEffect->getParameter(kParamInterpShape);
    double home[kNumControlPoints][2];
    double current[kNumControlPoints][2];
    // Only the first n points are computed; the later slots of both arrays are never read.
    for (int i = 0; i < n; ++i)
    {
        const float pan = Unit(mEffect->getParameter(PointParamIndex(i, CPParams::kPan)));
        const float pitch = Unit(mEffect->getParameter(PointParamIndex(i, CPParams::kPitch)));
        const float semitones = DisplayOfValue(CPParams::kPitch, pitch);
        // For a plot 300 high, 60 semitones gives y = 300 - 150 = 150, and 120 semitones gives 0,
        // the top.
        home[i][0] = std::trunc(pan * plotW);
        home[i][1] = std::trunc(plotH - std::trunc(semitones * plotH / 120.0));
        const ControlPoint& point = mEffect->GetControlPoint(mEffect->GetOrder(i));
        // The running pan, -1 to +1, maps onto 0 to plotW: pan 0 lands at plotW / 2.
        const float currentPan = Clamp(point.mPan, -1.0f, 1.0f);
        const float currentPitch = Clamp(point.mPitch, 0.0f, 120.0f);
        current[i][0] = std::trunc((1.0f + currentPan) * 0.5f * plotW);
        current[i][1] = std::trunc(plotH - std::trunc(currentPitch * plotH / 120.0));
    }

    const auto relaxed = std::memory_order_relaxed;
    // A change in the point count, the shape or any coordinate of the first n points republishes;
    // coordinates of inactive points are never compared.
    bool changed = n != mNumPoints.load(relaxed) || !(shape == mLastShapeValue.load(relaxed));
    for (int i = 0; i < n && !changed; ++i)
        changed = Differs(home[i][0], mHome[i].x.load(relaxed)) ||
                  Differs(home[i][1], mHome[i].y.load(relaxed)) ||
                  Differs(current[i][0], mCurrent[i].x.load(relaxed)) ||
                  Differs(current[i][1], mCurrent[i].y.load(relaxed));
    if (changed)
    {
        // Odd while writing. Each value is stored with release, so a reader
        // that sees any new value also sees the counter made odd before it.
        const auto release = std::memory_order_release;
        // The counter is odd from here until the last value is stored, which is what ReadPositions
        // checks for.
        const uint32_t sequence = mSequence.load(relaxed);
        mSequence.store(sequence + 1, relaxed);
        mNumPoints.store(n, release);
        mLastShapeValue.store(shape, release);
        for (int i = 0; i < n; ++i)
        {
            mHome[i].x.store(home[i][0], release);
            mHome[i].y.store(home[i][1], release);
            mCurrent[i].x.store(current[i][0], release);
            mCurrent[i].y.store(current[i][1], release);
        }
        // Back to even with release: a reader that sees this value sees every store before it.
        mSequence.store(sequence + 2, release);
        // Counts a redraw request, so a refresh from another thread still repaints at the next
        // idle.
        setDirty(true);
    }
    // Release, so the next writer's acquiring exchange sees these stores.
    mWriting.store(false, std::memory_order_release);
}

GraphView::Positions GraphView::ReadPositions() const
{
    const auto acquire = std::memory_order_acquire;
    Positions positions;
    // A writer holds the counter odd for a few dozen stores; the window's
    // thread may wait that long, never the other way round. Acquire loads
    // of the values: one that sees a newer value sees the counter move.
    for (int attempt = 0; attempt < 100000; ++attempt)
    {
        const uint32_t before = mSequence.load(acquire);
        // An odd counter means a write is in progress; the attempt is dropped and read again.
        if (before & 1u)
            continue;
        positions.numPoints = mNumPoints.load(acquire);
        positions.shapeValue = mLastShapeValue.load(acquire);
        // All slots are read, not just numPoints, so the copy is whole whatever the count.
        for (int i = 0; i < kNumControlPoints; ++i)
        {
            positions.home[i] = CPoint(mHome[i].x.load(acquire), mHome[i].y.load(acquire));
            positions.current[i] = CPoint(mCurrent[i].x.load(acquire), mCurrent[i].y.load(acquire));
        }
        // An unchanged counter means no write overlapped the reads, so the copy is consistent.
        if (mSequence.load(std::memory_order_relaxed) == before)
            break;
    }
    // A count outside 0 to kNumControlPoints is read as no points, so draw never indexes past the
    // arrays.
    if (positions.numPoints < 0 || positions.numPoints > kNumControlPoints)
        positions.numPoints = 0;
    return positions;
}

CColor GraphView::LfoFreqColour(float inValue)
{
    // Maps a cosine of -1 to +1 onto 0 to 255; a NaN gives 0.
    auto channel = [](float inCosine)
    {
        const float scaled = (inCosine + 1.0f) * 128.0f;
        if (!(scaled > 0.0f))
            return uint8_t(0);
        return scaled >= 255.0f ? uint8_t(255) : static_cast<uint8_t>(scaled);
    };
    // Green stays 128. Value 0 gives red 0 and blue 255, value 1 gives red 255 and blue 0, and 0.5
    // gives 128 for both.
    return MakeCColor(channel(std::cos((1.0f - inValue) * kPi)), 128,
                      channel(std::cos(inValue * kPi)), 255);
}

void GraphView::DrawBackground()
{
    if (!mBackgroundOffscreen)
        return;
    COffscreenContext* context = mBackgroundOffscreen;
    const double plotW = PlotWidth();
    const double plotH = PlotHeight();
    context->beginDraw();
    context->setFillColor(kBlackCColor);
    context->drawRect(mLocalRect, kDrawFilled);

    context->setFrameColor(kAxisGrey);
    // A vertical pitch axis and a horizontal pan axis, each ending in a two-stroke arrowhead.
    context->moveTo(CPoint(20, 10));
    context->lineTo(CPoint(20, plotH + 22));
    context->lineTo(CPoint(plotW + 31, plotH + 22));
    context->drawLine(CPoint(20, 10), CPoint(25, 15));
    context->drawLine(CPoint(20, 10), CPoint(15, 15));
    context->drawLine(CPoint(plotW + 31, plotH + 22), CPoint(plotW + 26, plotH + 27));
    context->drawLine(CPoint(plotW + 31, plotH + 22), CPoint(plotW + 26, plotH + 17));

    context->setFont(kNormalFontVerySmall, 0, -1);
    context->setFontColor(kAxisGrey);
    context->drawString("pitch", CRect(23, 0, 61, 21), kLeftText, true);
    context->drawString("pan", CRect(plotW + 21, plotH, plotW + 42, plotH + 21), kLeftText, true);
    context->drawString("L", CRect(21, plotH + 21, 61, plotH + 42), kLeftText, true);
    context->drawString("R", CRect(plotW, plotH + 21, plotW + 21, plotH + 42), kRightText, true);
    context->drawString("0", CRect(plotW / 2, plotH + 21, plotW / 2 + 42, plotH + 42), kCenterText,
                        true);
    for (int i = 0; i <= 10; ++i)
    {
        // The buffer holds the 'c' followed by an integer's text.
        char text[kIntTextSize + 1] = "c";
        IntToText(i, text + 1);
        // Eleven labels, one every tenth of the plot height: a tenth of 120 semitones is 12, one
        // octave per label, c0 at the bottom and c10 at the top.
        const double y = (plotH + 21) - plotH * i / 10;
        context->drawString(text, CRect(0, y - 5, 16, y + 5), kRightText, true);
    }
    context->endDraw();
}

COffscreenContext* GraphView::MakeMarker(int inIndex, CFrame* inFrame)
{
    // A 12 by 12 white disc carrying the point's number.
    COffscreenContext* marker = COffscreenContext::create(inFrame, 12, 12);
    if (!marker)
        return nullptr;
    const CRect r(0, 0, marker->getWidth(), marker->getHeight());
    marker->beginDraw();
    marker->setFillColor(kWhiteCColor);
    marker->setFontColor(kBlackCColor);
    marker->setFont(kNormalFontVerySmall, 0, -1);
    marker->drawEllipse(r, kDrawFilled);
    // Index 0 gives "1", so the numbers match the panels' discs.
    const char digit[2] = {static_cast<char>('1' + inIndex), '\0'};
    marker->drawString(digit, r, kCenterText, true);
    marker->endDraw();
    return marker;
}

void GraphView::DrawLfoArrow(const CPoint& inFrom, int inDx, int inDy, const CColor& inColour)
{
    COffscreenContext* context = mOffscreen;
    context->setLineStyle(kLineSolid);
    context->setFrameColor(inColour);
    // Home positions are relative to the plot, so the margin is added back.
    const CPoint start = inFrom + CPoint(kMargin, kMargin);
    context->moveTo(start);
    // The tip is clamped into the plot, so deep LFOs are cut off at its edges.
    const CPoint end(Clamp(static_cast<float>(start.x + inDx), kMargin,
                           static_cast<float>(kMargin + PlotWidth())),
                     Clamp(static_cast<float>(start.y + inDy), kMargin,
                           static_cast<float>(kMargin + PlotHeight())));
    const double reach = std::fmax(std::fabs(end.x - start.x), std::fabs(end.y - start.y));
    // The head is half the drawn length, at most 6 pixels; a zero-length arrow gets no head.
    const int head = IntMin(static_cast<int>(reach) / 2, 6);
    context->lineTo(end);
    const int sx = (inDx > 0) - (inDx < 0);
    const int sy = (inDy > 0) - (inDy < 0);
    // For an arrow pointing right (sx 1, sy 0) the two barbs end at (end.x - head, end.y - head)
    // and (end.x - head, end.y + head); for one pointing down (sx 0, sy 1) at (end.x + head, end.y
    // - head) and (end.x - head, end.y - head).
    context->lineTo(CPoint(end.x - head * sx + head * sy, end.y - head * sy - head * sx));
    context->moveTo(end);
    context->lineTo(CPoint(end.x - head * sx - head * sy, end.y - head * sy + head * sx));
}

void GraphView::DrawPanCurve(const Positions& inPositions)
{
    COffscreenContext* context = mOffscreen;
    const double plotW = PlotWidth();
    const double plotH = PlotHeight();
    const int n = inPositions.numPoints;
    const CPoint* current = inPositions.current;
    const WaveShape shape = UnitVal2WaveShape(mEffect->getParameter(kParamInterpShape));
    CGraphicsPath* path = context->createGraphicsPath();
    if (!path)
        return;
    if (n == 0)
    {
        // With no points the curve is a vertical line down the middle, centre pan.
        path->beginSubpath(CPoint(kMargin + plotW / 2, kMargin));
        path->addLine(CPoint(kMargin + plotW / 2, kMargin - 1 + plotH));
    }
    else
    {
        // Rows from the bottom up, 100 of them; j only grows.
        const double step = plotH / 100;
        int j = 0;
        bool first = true;
        // Starting one row above the bottom; each step is trunc(y - plotH / 100), so about 100
        // rows are drawn.
        double row = std::trunc(plotH - 1);
        while (row >= 0)
        {
            const double y = row;
            // j counts the points at or below the row. This relies on the current positions
            // running from the largest y to the smallest, since j never goes back.
            while (j < n && current[j].y >= y)
                ++j;
            double x;
            // Below every point the curve keeps the first point's pan, and above every point the
            // last one's.
            if (j == 0)
                x = std::trunc(current[0].x);
            else if (j == n)
                x = std::trunc(current[n - 1].x);
            else
            {
                const CPoint& upper = current[j];
                const CPoint& lower = current[j - 1];
                // Here lower.y >= y > upper.y, so the divisor is positive. t is 0 at the upper
                // point and 1 at the lower.
                float t = static_cast<float>(y - upper.y) / static_cast<float>(lower.y - upper.y);
                // Square steps to the nearer point: t under 0.5 keeps the upper one, j, and t of
                // 0.5 or more picks the lower one, j - 1.
                if (shape == kWaveShapeSquare)
                    x = std::trunc(current[j - static_cast<int>(t + 0.5f)].x);
                else
                {
                    if (shape == kWaveShapeSine)
                        t = (1.0f - std::cos(t * kPi)) * 0.5f;
                    const float lowerX = static_cast<float>(lower.x);
                    const float upperX = static_cast<float>(upper.x);
                    x = std::trunc(lowerX * t + upperX * (1.0f - t));
                }
            }
            const CPoint point(x + kMargin, row + kMargin);
            if (first)
                path->beginSubpath(point);
            else
                path->addLine(point);
            first = false;
            row = std::trunc(y - step);
        }
    }
    context->drawGraphicsPath(path, CDrawContext::kPathStroked, nullptr);
    path->forget();
}

void GraphView::setDirty(bool inState)
{
    // The request counter lets onIdle spot a request made while a picture was being drawn.
    if (inState)
        mRedrawRequests.fetch_add(1, std::memory_order_release);
    CControl::setDirty(inState);
}

void GraphView::draw(CDrawContext* inContext)
{
    if (!mOffscreen || !mBackgroundOffscreen)
        return;
    // Before the values are read: a request made from here on is drawn next time.
    mDrawnRequests = mRedrawRequests.load(std::memory_order_acquire);
    const Positions positions = ReadPositions();
    const int n = positions.numPoints;
    const double plotW = PlotWidth();
    const double plotH = PlotHeight();

    mOffscreen->beginDraw();
    // Starts each picture from the background drawn at construction.
    mBackgroundOffscreen->copyFrom(mOffscreen, mLocalRect, CPoint(0, 0));

    for (int i = 0; i < n; ++i)
    {
        const float aPan = Unit(mEffect->getParameter(PointParamIndex(i, CPParams::kPanLfoAmp)));
        const float aPitch =
            Unit(mEffect->getParameter(PointParamIndex(i, CPParams::kPitchLfoAmp)));
        const float pitchDepth = DisplayOfValue(CPParams::kPitchLfoAmp, aPitch);
        // A pan depth of 1 spans half the width each way, since pan -1 to +1 covers the whole
        // width. With plotW 300, depth 0.5 gives 75 pixels.
        const int dx = static_cast<int>(static_cast<float>(plotW) * aPan * 0.5f);
        // Scaled like the pitch axis: 12 semitones of depth on a plot 300 high gives 30 pixels.
        const int dy = static_cast<int>(
            std::trunc(plotH - std::trunc(plotH - std::trunc(pitchDepth * plotH / 120.0))));
        // Each arrow pair is coloured by its LFO rate, with LfoFreqColour running from blue for
        // slow to red for fast.
        const CColor panColour =
            LfoFreqColour(Unit(mEffect->getParameter(PointParamIndex(i, CPParams::kPanLfoFreq))));
        const CColor pitchColour =
            LfoFreqColour(Unit(mEffect->getParameter(PointParamIndex(i, CPParams::kPitchLfoFreq))));
        DrawLfoArrow(positions.home[i], dx, 0, panColour);
        DrawLfoArrow(positions.home[i], -dx, 0, panColour);
        DrawLfoArrow(positions.home[i], 0, dy, pitchColour);
        DrawLfoArrow(positions.home[i], 0, -dy, pitchColour);
    }

    mOffscreen->setFillColor(kGreenCColor);
    mOffscreen->setLineStyle(kLineSolid);
    mOffscreen->setFrameColor(kGreenCColor);
    // The running positions, as green dots 8 pixels across.
    for (int i = 0; i < n; ++i)
    {
        const double cx = positions.current[i].x + kMargin;
        const double cy = positions.current[i].y + kMargin;
        mOffscreen->drawEllipse(CRect(cx - 4, cy - 4, cx + 4, cy + 4), kDrawFilled);
    }

    // Drawn after the dots and before the markers, so the numbered markers stay on top.
    DrawPanCurve(positions);

    for (int i = 0; i < n && i < static_cast<int>(mMarkers.size()); ++i)
    {
        if (!mMarkers[i])
            continue;
        const double hx = positions.home[i].x + kMargin;
        const double hy = positions.home[i].y + kMargin;
        // Each marker is centred on its home position.
        mMarkers[i]->copyFrom(mOffscreen, CRect(hx - 6, hy - 6, hx + 6, hy + 6), CPoint(0, 0));
    }

    mOffscreen->endDraw();
    mOffscreen->copyFrom(inContext, size, CPoint(0, 0));
    // The base class's setDirty, so clearing the flag does not count as a new request.
    CControl::setDirty(false);
}

void GraphView::onIdle()
{
    // A refresh that found another one writing is caught up here, and so is
    // a request to redraw that came while the last picture was drawn.
    if (mStale.load(std::memory_order_relaxed))
        UpdatePositions();
    // Repaints if a request came after the last picture's snapshot of the counter.
    if (mRedrawRequests.load(std::memory_order_relaxed) != mDrawnRequests)
        CControl::setDirty(true);

    CFrame* frame = getFrame();
    if (!frame)
        return;
    const CButtonState buttons = frame->getCurrentMouseButtons();
    // Only the modifier-key bits count: the highlight is recomputed only when they change, not on
    // every idle.
    const int32_t keys = static_cast<int32_t>(buttons) & 0xf0;
    if (keys == mLastModifiers)
        return;
    CPoint where(0, 0);
    frame->getCurrentMouseLocation(where);
    where -= CPoint(mPlot.left, mPlot.top);
    UpdateHighlight(DragModeFromButtons(buttons), where);
    mLastModifiers = keys;
}
