// Saves what a window shows now as a PNG file, read back from the display.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace vsthost
{

// The window's whole area, in 24-bit colour whatever the display's depth.
// On failure outError says why.
bool saveWindowPicture(Display* inDisplay, Window inWindow, const std::string& inPath,
                       std::string& outError);

} // namespace vsthost
