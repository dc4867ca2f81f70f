/*
 * Saves a window's current contents as a PNG. XGetImage reads the window's whole area from the
 * display. surfaceOf copies each pixel into a cairo RGB24 surface, scaling each channel through
 * the image's own colour masks. Cairo then writes the file. The X image is freed as soon as it has
 * been copied, and the surface is freed after writing whether or not the write succeeded.
 */
#include "WindowPicture.h"

#include <X11/Xutil.h>
#include <cairo.h>

#include <cstdint>

namespace vsthost
{

namespace
{

// One colour channel of an X pixel, scaled to 0...255 from the bits of
// inMask, whichever those are on this display.
uint32_t channel(unsigned long inPixel, unsigned long inMask)
{
    // A display without this channel contributes zero rather than dividing by zero below.
    if (!inMask)
        return 0;
    int shift = 0;
    // Finds the lowest set bit of the mask, which is where the channel starts.
    while (!((inMask >> shift) & 1))
        ++shift;
    const unsigned long max = inMask >> shift;
    // For a 5-bit red mask 0xF800, shift is 11 and max is 31, so a raw value of 16 becomes
    // 16*255/31 = 131. A full 8-bit mask passes values through unchanged.
    return static_cast<uint32_t>(((inPixel & inMask) >> shift) * 255 / max);
}

// A cairo picture of the X image's pixels.
cairo_surface_t* surfaceOf(XImage* inImage)
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, inImage->width, inImage->height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned long redMask = inImage->red_mask, greenMask = inImage->green_mask,
                        blueMask = inImage->blue_mask;
    for (int y = 0; y < inImage->height; ++y)
    {
        // Rows are reached through cairo's stride, which may be wider than width*4.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < inImage->width; ++x)
        {
            const unsigned long p = XGetPixel(inImage, x, y);
            // RGB24 keeps each pixel as a 32-bit word 0x00RRGGBB, and cairo ignores the top byte.
            row[x] =
                (channel(p, redMask) << 16) | (channel(p, greenMask) << 8) | channel(p, blueMask);
        }
    }
    // Cairo must be told its pixels were written directly before it reads them for the PNG.
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace

bool saveWindowPicture(Display* inDisplay, Window inWindow, const std::string& inPath,
                       std::string& outError)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(inDisplay, inWindow, &attributes))
    {
        outError = "the window is gone";
        return false;
    }
    XImage* image =
        XGetImage(inDisplay, inWindow, 0, 0, static_cast<unsigned int>(attributes.width),
                  static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
    {
        outError = "could not read the window's picture";
        return false;
    }
    cairo_surface_t* surface = surfaceOf(image);
    XDestroyImage(image);
    const cairo_status_t status = cairo_surface_write_to_png(surface, inPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        outError = "could not write " + inPath + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace vsthost
