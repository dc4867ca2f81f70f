// A picture. Made from a resource number N it is "bmpNNNNN" with the first
// of the extensions png, bmp, jpg, pict found in the "resources" folder
// beside the plug-in's own library; when that is missing or cannot be read
// (only PNG can), it is the picture N compiled into the library (see
// EmbeddedPictures.h). A picture found in neither has width and height 0.
#pragma once

#include "CBaseObject.h"
#include "CRect.h"

#include <cairo.h>

#include <string>

class CDrawContext;

class CResourceDescription
{
public:
    CResourceDescription(int32_t inId) : mId(inId) {}
    // A file name within the resource folder.
    CResourceDescription(const char* inName) : mId(-1), mName(inName ? inName : "") {}

    int32_t getId() const { return mId; }
    const std::string& getName() const { return mName; }

private:
    int32_t mId;
    std::string mName;
};

class CBitmap : public CBaseObject
{
public:
    CBitmap(const CResourceDescription& inDesc);
    // A transparent picture of the given size.
    CBitmap(CCoord inWidth, CCoord inHeight);
    ~CBitmap() override;

    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    CCoord getWidth() const { return mWidth; }
    CCoord getHeight() const { return mHeight; }
    bool isLoaded() const { return mSurface != nullptr; }

    // Draws the part of the picture that starts at inOffset into inRect.
    void draw(CDrawContext* inContext, const CRect& inRect, const CPoint& inOffset = CPoint(0, 0),
              float inAlpha = 1.f);

    // The folder the numbered pictures come from, ending in '/'.
    static std::string getResourceFolder();

    cairo_surface_t* getSurface() const { return mSurface; }
    bool isTypeOf(const char* inName) const override;

private:
    cairo_surface_t* mSurface = nullptr;
    CCoord mWidth = 0;
    CCoord mHeight = 0;
};
