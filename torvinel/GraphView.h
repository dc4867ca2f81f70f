// The animated double helix that pictures the grooves: two strands wind
// around a vertical axis, height standing for the pitch position from the
// bottom to the top of the range, the distance from the axis following the
// groove fade curve, N/2 turns over the height for N grooves, the whole
// picture turning with the groove phase and growing in height with
// "Range"; 50 rungs join the strands. Redrawn at every toolkit idle
// (about 30 times a second) while it is attached.
//
// Window's thread only. It reads the effect's raw values, groove count and
// groove phase, each a word read whole while the audio thread writes it; a
// drawing may combine values of neighbouring frames, which only moves the
// picture. It writes nothing in the effect and allocates nothing per frame.
#pragma once

#include "CControl.h"

class BaseDLL;
class CFrame;
class COffscreenContext;

class GraphView : public CControl
{
public:
    static constexpr int kNumRows = 50;

    struct Point3
    {
        float x;
        float y;
        float z;
    };

    GraphView(const CRect& inSize, BaseDLL* inEffect, CFrame* inFrame);
    GraphView(const GraphView& inOther);
    ~GraphView() override;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;
    void draw(CDrawContext* inContext) override;
    void onIdle() override;

    // A model point in view pixels: x across, y up, z the depth, which lifts
    // a point by an eighth of itself; 4 model units span the view each way.
    CPoint ProjectPoint(const Point3& inPoint) const;

    // The projected rows of the last drawing, for inspection.
    const CPoint* PointsA() const { return mPointsA; }
    const CPoint* PointsB() const { return mPointsB; }

    GraphView& operator=(const GraphView&) = delete;

protected:
    BaseDLL* mEffect;
    COffscreenContext* mOffscreen;
    CRect mBounds;
    Point3 mStrandA[kNumRows];
    Point3 mStrandB[kNumRows];
    CPoint mPointsA[kNumRows];
    CPoint mPointsB[kNumRows];
};
