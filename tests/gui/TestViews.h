// Small views for the layer's tests: they paint a colour, count their
// drawings and idle calls, record the mouse events they receive and answer
// the mouse as a test tells them.
#pragma once

#include "vstgui.h"

#include <string>
#include <vector>

// One entry per mouse call a TestView receives, in the order received.
struct MouseEvent
{
    std::string kind; // "down", "up", "moved", "entered", "exited", "cancelled"
    CPoint where;
    // The button state is stored as its raw integer value.
    int32_t buttons;
};

class TestView : public CView
{
public:
    TestView(const CRect& inSize, const CColor& inColour, bool* inDeleted = nullptr)
        : CView(inSize), mColour(inColour), mDeleted(inDeleted)
    {
    }
    // Lets a test see that whoever owned the view deleted it; with no flag given, nothing is
    // reported.
    ~TestView() override
    {
        if (mDeleted)
            *mDeleted = true;
    }

    // Each draw is counted and fills the whole view rectangle with the view's colour, so pixels
    // can show that it drew.
    void draw(CDrawContext* inContext) override
    {
        ++mDraws;
        inContext->setFillColor(mColour);
        inContext->drawRect(size, kDrawFilled);
    }
    void onIdle() override { ++mIdles; }

    // Down and moved answer with whatever the test set; the other mouse calls always answer
    // handled.
    CMouseEventResult onMouseDown(const CPoint& inWhere, const CButtonState& inButtons) override
    {
        return record("down", inWhere, inButtons, mDownAnswer);
    }
    CMouseEventResult onMouseUp(const CPoint& inWhere, const CButtonState& inButtons) override
    {
        return record("up", inWhere, inButtons, kMouseEventHandled);
    }
    CMouseEventResult onMouseMoved(const CPoint& inWhere, const CButtonState& inButtons) override
    {
        return record("moved", inWhere, inButtons, mMoveAnswer);
    }
    CMouseEventResult onMouseEntered(const CPoint& inWhere, const CButtonState& inButtons) override
    {
        return record("entered", inWhere, inButtons, kMouseEventHandled);
    }
    CMouseEventResult onMouseExited(const CPoint& inWhere, const CButtonState& inButtons) override
    {
        return record("exited", inWhere, inButtons, kMouseEventHandled);
    }
    // A cancel has no position or buttons, so an empty point and a zero state are recorded, and
    // the answer is dropped.
    void onMouseCancel() override { record("cancelled", CPoint(), 0, kMouseEventHandled); }

    // Only the kinds, in order, so a test can compare the sequence of events without positions.
    std::vector<std::string> kinds() const
    {
        std::vector<std::string> out;
        for (const MouseEvent& e : mEvents)
            out.push_back(e.kind);
        return out;
    }

    CColor mColour;
    bool* mDeleted;
    int mDraws = 0;
    int mIdles = 0;
    // Tests change these to see how the frame reacts when a view refuses a press or a move.
    CMouseEventResult mDownAnswer = kMouseEventHandled;
    CMouseEventResult mMoveAnswer = kMouseEventHandled;
    std::vector<MouseEvent> mEvents;

private:
    // Every mouse override goes through here, so the record and the returned answer always agree.
    CMouseEventResult record(const char* inKind, const CPoint& inWhere,
                             const CButtonState& inButtons, CMouseEventResult inAnswer)
    {
        mEvents.push_back({inKind, inWhere, static_cast<int32_t>(inButtons)});
        return inAnswer;
    }
};
