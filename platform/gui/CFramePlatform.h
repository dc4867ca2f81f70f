// The X11 side of a frame: a child window of the host's window on a display
// connection of the frame's own. Events are read when the frame idles and
// handed to the frame's mouse entries; the frame's picture is copied to the
// window in one go. X errors on this connection (a host window that is
// already gone, say) are caught, never fatal. User-interface thread only.
#pragma once

#include "CButtonState.h"
#include "CRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFrame;

class CFramePlatform
{
public:
    // Null when there is no display or the parent window does not exist.
    static std::unique_ptr<CFramePlatform> create(CFrame* inFrame, uintptr_t inParent, int inWidth,
                                                  int inHeight);
    virtual ~CFramePlatform() = default;

    virtual void processEvents() = 0;
    // Copies the given areas of the frame's picture to the window.
    virtual void show(const std::vector<CRect>& inAreas) = 0;
    virtual bool queryPointer(CPoint& outWhere, CButtonState& outButtons) const = 0;
    virtual unsigned long getWindow() const = 0;
};
