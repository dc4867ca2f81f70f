// Mouse buttons and modifier keys as one bit set, and the answers of the
// mouse handlers.
#pragma once

#include <cstdint>

enum CButton : int32_t
{
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    // The primary command modifier: the Ctrl key on Linux.
    kControl = 1 << 5,
    kAlt = 1 << 6,
    // The secondary modifier: the Super (Windows) key on Linux.
    kApple = 1 << 7,
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    // Set on the second press of a double click.
    kDoubleClick = 1 << 10,
};

const int32_t kAllMouseButtons = kLButton | kMButton | kRButton | kButton4 | kButton5;
const int32_t kAllModifiers = kShift | kControl | kAlt | kApple;

class CButtonState
{
public:
    CButtonState(int32_t inState = 0) : mState(inState) {}

    int32_t getButtonState() const { return mState & kAllMouseButtons; }
    int32_t getModifierState() const { return mState & kAllModifiers; }
    bool isLeftButton() const { return (mState & kLButton) != 0; }
    bool isRightButton() const { return (mState & kRButton) != 0; }
    bool isDoubleClick() const { return (mState & kDoubleClick) != 0; }

    operator int32_t() const { return mState; }
    CButtonState& operator=(int32_t inState)
    {
        mState = inState;
        return *this;
    }
    bool operator==(const CButtonState& inOther) const { return mState == inOther.mState; }
    bool operator!=(const CButtonState& inOther) const { return mState != inOther.mState; }

private:
    int32_t mState;
};

enum CMouseEventResult
{
    kMouseEventNotImplemented = 0,
    // The view takes the press and wants every following move and the release.
    kMouseEventHandled = 1,
    kMouseEventNotHandled = 2,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
};
