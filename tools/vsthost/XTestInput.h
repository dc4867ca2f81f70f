// Fakes a user's hand on a window through the XTest extension: moves the
// pointer in the window's pixels, presses and releases its buttons and
// holds modifier keys down across steps.
#pragma once

#include <X11/Xlib.h>

namespace vsthost
{

class XTestInput
{
public:
    explicit XTestInput(Display* inDisplay) : mDisplay(inDisplay) {}

    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // Holds exactly the modifier keys of inWanted (ModifierBit bits) from
    // now on: releases the others, then presses the missing ones.
    void holdModifiers(unsigned int inWanted);
    // Moves the pointer to a point in inWindow's pixels.
    void movePointer(Window inWindow, int inX, int inY);
    void pressButton(unsigned int inButton);
    void releaseButton(unsigned int inButton);

private:
    // Presses or releases the keys of inBits, in the order of their bits.
    void fakeModifierKeys(unsigned int inBits, bool inDown);

    Display* mDisplay;
    unsigned int mHeld = 0; // the modifier keys held down now
};

} // namespace vsthost
