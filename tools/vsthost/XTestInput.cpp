/*
 * Drives fake input on the display through XTest. mHeld tracks which modifier keys this object has
 * pressed, so holdModifiers sends only the changes. It sends the releases first and syncs them to
 * the display, then sends the presses. Pointer moves take coordinates inside a window and convert
 * them to root coordinates. Button presses and releases go out without a sync.
 */
#include "XTestInput.h"

#include "ModifierKeys.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vsthost
{

namespace
{

// Any bit other than shift, ctrl or alt maps to the left Super key.
KeySym keyOf(unsigned int inBit)
{
    switch (inBit)
    {
    case kModShift:
        return XK_Shift_L;
    case kModCtrl:
        return XK_Control_L;
    case kModAlt:
        return XK_Alt_L;
    default:
        return XK_Super_L;
    }
}

} // namespace

void XTestInput::holdModifiers(unsigned int inWanted)
{
    // The keys let go reach the display before the new ones go down.
    fakeModifierKeys(mHeld & ~inWanted, false);
    mHeld &= inWanted;
    XSync(mDisplay, False);
    fakeModifierKeys(inWanted & ~mHeld, true);
    mHeld = inWanted;
}

void XTestInput::movePointer(Window inWindow, int inX, int inY)
{
    Window child;
    int rootX, rootY;
    XTranslateCoordinates(mDisplay, inWindow, DefaultRootWindow(mDisplay), inX, inY, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rootX, rootY, CurrentTime);
}

void XTestInput::pressButton(unsigned int inButton)
{
    XTestFakeButtonEvent(mDisplay, inButton, True, CurrentTime);
}

void XTestInput::releaseButton(unsigned int inButton)
{
    XTestFakeButtonEvent(mDisplay, inButton, False, CurrentTime);
}

void XTestInput::fakeModifierKeys(unsigned int inBits, bool inDown)
{
    // Walks the bits from lowest to highest, so keys change in bit order. A key with no keycode on
    // this display is skipped.
    for (unsigned int bit = 1; bit <= kModSuper; bit <<= 1)
        if (inBits & bit)
        {
            const KeyCode code = XKeysymToKeycode(mDisplay, keyOf(bit));
            if (code)
                XTestFakeKeyEvent(mDisplay, code, inDown ? True : False, CurrentTime);
        }
}

} // namespace vsthost
