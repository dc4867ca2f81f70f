// The graph's mouse editing: dragging markers (their pan and pitch, or with
// Ctrl their LFO amplitudes, with Shift their LFO rates), adding and
// deleting points, and framing the panel fields a gesture would change.
#include "BaseDLL.h"
#include "CPParamEdit.h"
#include "GraphView.h"
#include "Helpers.h"
#include "PointParamLaws.h"

#include <cmath>

namespace
{
// Like Clamp but on doubles; a NaN gives inLow.
double ClampCoord(double inValue, double inLow, double inHigh)
{
    if (!(inValue >= inLow))
        return inLow;
    return inValue > inHigh ? inHigh : inValue;
}

// NaN counts as differing, so a NaN parameter is reported again rather than skipped.
bool Differs(float inA, float inB)
{
    return !(inA == inB);
}

// The two panel fields a drag of each mode changes: pan side, pitch side.
const int32_t kModeFields[3][2] = {{CPParams::kPan, CPParams::kPitch},
                                   {CPParams::kPanLfoAmp, CPParams::kPitchLfoAmp},
                                   {CPParams::kPanLfoFreq, CPParams::kPitchLfoFreq}};

// Frames, or no longer frames, the two fields of a panel that a drag of
// inMode changes.
void FrameModeFields(CPParamEdit* inPanel, int inMode, bool inOn)
{
    // A missing panel is skipped; inMode indexes kModeFields, so it must be 0, 1 or 2.
    if (inPanel)
        for (int32_t k : kModeFields[inMode])
            inPanel->SetHighlight(k, inOn);
}

// Compares the whole state, so any other bit set in it makes the answer false.
bool IsOnly(const CButtonState& inButtons, int32_t inButton)
{
    return inButtons.getButtonState() == inButton;
}
} // namespace

// Markers are tested in index order and the first within reach wins; the offsets are cut to whole
// pixels first, e.g. dx 5.7 and dy 3.2 give 25 + 9 = 34, a hit, while dx 6, dy 0 gives 36, a miss.
int GraphView::FindPointAt(const Positions& inPositions, const CPoint& inWhere) const
{
    for (int i = 0; i < inPositions.numPoints; ++i)
    {
        const double dx = std::trunc(inWhere.x - inPositions.home[i].x);
        const double dy = std::trunc(inWhere.y - inPositions.home[i].y);
        if (dx * dx + dy * dy <= kReachSquared)
            return i;
    }
    return -1;
}

// Ctrl wins when Ctrl and Shift are both held.
int GraphView::DragModeFromButtons(const CButtonState& inButtons)
{
    const int32_t state = inButtons;
    if (state & kControl)
        return kDragAmplitudes;
    if (state & kShift)
        return kDragRates;
    return kDragMove;
}

CMouseEventResult GraphView::onMouseDown(const CPoint& inWhere, const CButtonState& inButtons)
{
    // A press in the margin counts as one on the plot's edge.
    CPoint where = inWhere - CPoint(mPlot.left, mPlot.top);
    where.x = ClampCoord(where.x, 0, PlotWidth());
    where.y = ClampCoord(where.y, 0, PlotHeight());
    // Any other button state, both buttons among them, does nothing but still counts as handled.
    if (IsOnly(inButtons, kLButton))
        OnLeftClick(DragModeFromButtons(inButtons), where);
    else if (IsOnly(inButtons, kRButton))
        OnRightClick(where);
    return kMouseEventHandled;
}

CMouseEventResult GraphView::onMouseUp(const CPoint& inWhere, const CButtonState& inButtons)
{
    if (mDragIndex >= 0)
    {
        mDragIndex = -1;
        // With the drag cleared, the framing follows whatever marker is under the release point
        // and the modifiers held then.
        UpdateHighlight(DragModeFromButtons(inButtons), inWhere - CPoint(mPlot.left, mPlot.top));
    }
    return kMouseEventHandled;
}

void GraphView::onMouseCancel()
{
    mDragIndex = -1;
    // Unframed before the index is cleared, because the index picks the panel.
    if (mHighlightIndex >= 0)
        FrameModeFields(mCPEdit[mHighlightIndex], mHighlightMode, false);
    mHighlightIndex = -1;
    CControl::onMouseCancel();
}

void GraphView::OnLeftClick(int inMode, const CPoint& inWhere)
{
    const int index = FindPointAt(ReadPositions(), inWhere);
    if (index >= 0)
    {
        mDragIndex = index;
        BeginDrag(inMode);
    }
    else
    {
        // The click position is not passed on, so where the new point goes is up to the effect.
        mEffect->AddControlPoint();
    }
}

void GraphView::OnRightClick(const CPoint& inWhere)
{
    // A right click during a drag neither deletes nor ends it.
    if (mDragIndex >= 0)
        return;
    const int index = FindPointAt(ReadPositions(), inWhere);
    if (index >= 0)
        mEffect->DeleteControlPoint(index);
}

void GraphView::BeginDrag(int inMode)
{
    const int c = mDragIndex;
    mDragMode = inMode;
    // The LFO values at the press are stored because each move adds its offset to them; a plain
    // move stores nothing, as pan and pitch come straight from the mouse position.
    if (inMode == kDragAmplitudes)
    {
        mDragStartPanLfo = mEffect->getParameter(PointParamIndex(c, CPParams::kPanLfoAmp));
        mDragStartPitchLfo = mEffect->getParameter(PointParamIndex(c, CPParams::kPitchLfoAmp));
    }
    else if (inMode == kDragRates)
    {
        mDragStartPanLfo = mEffect->getParameter(PointParamIndex(c, CPParams::kPanLfoFreq));
        mDragStartPitchLfo = mEffect->getParameter(PointParamIndex(c, CPParams::kPitchLfoFreq));
    }
}

CMouseEventResult GraphView::onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons)
{
    const CPoint where = inWhere - CPoint(mPlot.left, mPlot.top);
    // Runs on every move, dragging or not, so the framed fields track hover and modifier changes.
    UpdateHighlight(DragModeFromButtons(inButtons), where);
    if (mDragIndex < 0)
        return kMouseEventHandled;
    const Positions positions = ReadPositions();
    // A drag ends with its button, and also when the host lowered the point
    // count under it: a point no longer shown is not edited on.
    if (!IsOnly(inButtons, kLButton) || mDragIndex >= positions.numPoints)
    {
        mDragIndex = -1;
        return kMouseEventHandled;
    }

    const int c = mDragIndex;
    const CPoint h = positions.home[c];
    const double plotW = PlotWidth();
    const double plotH = PlotHeight();
    // The pitch of a plot row (whole pixels), in semitones.
    auto pitchOfRow = [plotH](double inY)
    {
        // Row 0 (top) gives 120 and row plotH gives 0; e.g. plotH 240, y 60.7 cuts to 60 and gives
        // 180 * 120 / 240 = 90.
        return static_cast<float>((plotH - std::trunc(inY)) * 120 / plotH);
    };

    if (mDragMode == kDragMove)
    {
        // Only an axis that moved is reported, so a purely sideways drag leaves pitch alone; e.g.
        // plotW 300 and x 150 give u = 0.5.
        if (where.x != h.x)
        {
            const float u = Clamp(static_cast<float>(where.x / plotW), 0.0f, 1.0f);
            ReportValue(PointParamIndex(c, CPParams::kPan), DisplayOfValue(CPParams::kPan, u));
        }
        if (where.y != h.y)
        {
            const PointParamLaw& pitch = kPointParamLaws[CPParams::kPitch];
            ReportValue(PointParamIndex(c, CPParams::kPitch),
                        Clamp(pitchOfRow(where.y), pitch.mMinDisplay, pitch.mMaxDisplay));
        }
    }
    else if (mDragMode == kDragAmplitudes)
    {
        const int panIndex = PointParamIndex(c, CPParams::kPanLfoAmp);
        // The whole plot width spans an amplitude of 2; e.g. plotW 300 and 75 pixels right of home
        // add 0.5 to the start value.
        const float a =
            Clamp(static_cast<float>(2 * (where.x - h.x) / plotW + mDragStartPanLfo), 0.0f, 1.0f);
        // Compared with the effect's current value so an unchanged amplitude is not reported again
        // on every move.
        if (Differs(a, mEffect->getParameter(panIndex)))
            ReportValue(panIndex, a);
        const int pitchIndex = PointParamIndex(c, CPParams::kPitchLfoAmp);
        // Shifting by plotH makes no vertical offset read as 0 semitones; e.g. plotH 240 and 20
        // pixels above home give row 220, so 10 semitones, turned into a normalized amplitude and
        // added to the start value.
        const float s = pitchOfRow(where.y + plotH - h.y);
        const float b =
            Clamp(ValueOfDisplay(CPParams::kPitchLfoAmp, s) + mDragStartPitchLfo, 0.0f, 1.0f);
        if (Differs(b, mEffect->getParameter(pitchIndex)))
            ReportValue(pitchIndex, DisplayOfValue(CPParams::kPitchLfoAmp, b));
    }
    else
    {
        auto distance = [](double inPixels)
        {
            // Whole pixels, kept within what an int holds.
            return static_cast<int>(ClampCoord(std::trunc(inPixels), -1.0e6, 1.0e6));
        };
        const int panIndex = PointParamIndex(c, CPParams::kPanLfoFreq);
        // The sideways distance, as a share of plot width, goes through Hz back to a normalized
        // rate; a drag left of home negates it, so it lowers the rate.
        float n = HzToLfoValue(PixelsToLfoHz(distance(where.x - h.x)));
        if (h.x > where.x)
            n = -n;
        const float a = Clamp(n + mDragStartPanLfo, 0.0f, 1.0f);
        if (Differs(a, mEffect->getParameter(panIndex)))
            ReportValue(panIndex, DisplayOfValue(CPParams::kPanLfoFreq, a));
        const int pitchIndex = PointParamIndex(c, CPParams::kPitchLfoFreq);
        n = HzToLfoValue(PixelsToLfoHz(distance(where.y - h.y)));
        // Screen rows grow downward, so a drag below home negates the rate change and a drag above
        // raises it.
        if (where.y > h.y)
            n = -n;
        const float b = Clamp(n + mDragStartPitchLfo, 0.0f, 1.0f);
        if (Differs(b, mEffect->getParameter(pitchIndex)))
            ReportValue(pitchIndex, DisplayOfValue(CPParams::kPitchLfoFreq, b));
    }
    return kMouseEventHandled;
}

float GraphView::PixelsToLfoHz(int inPixels) const
{
    // The pixel count is taken as a share of the plot width, so the same drag gives the same rate
    // at any view size.
    return LfoValueToHz(static_cast<float>(inPixels / PlotWidth()));
}

void GraphView::UpdateHighlight(int inMode, const CPoint& inWhere)
{
    // During a drag the framing stays on the dragged point and its mode, whatever the mouse is
    // over or the modifiers say.
    int point = mDragIndex;
    int mode = mDragMode;
    if (mDragIndex < 0)
    {
        point = FindPointAt(ReadPositions(), inWhere);
        mode = inMode;
    }
    // Nothing changes when point and mode are the same, so panels are not reframed on every move.
    if (point == mHighlightIndex && mode == mHighlightMode)
        return;
    if (mHighlightIndex >= 0)
        FrameModeFields(mCPEdit[mHighlightIndex], mHighlightMode, false);
    mHighlightIndex = point;
    mHighlightMode = mode;
    if (point >= 0)
        FrameModeFields(mCPEdit[point], mode, true);
}

void GraphView::ReportValue(int inIndex, float inValue)
{
    // Written directly: setTag would tell the listener, and setValue would
    // clamp to 0..1 while the reports reach 120.
    tag = inIndex;
    value.store(inValue, std::memory_order_relaxed);
    // Each report is one complete edit of the parameter set in tag just before.
    beginEdit();
    valueChanged();
    endEdit();
}
