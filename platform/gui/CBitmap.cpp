/*
 * Finds, decodes and owns the cairo image surface behind a picture. The resource constructor looks
 * for a numbered file beside the plug-in library, reads it if it is a PNG, and otherwise falls
 * back to the pictures linked into the library. The sized constructor makes a blank ARGB surface.
 * Either way a failure leaves mSurface null and the size 0, and the destructor releases whatever
 * surface was kept.
 */
#include "CBitmap.h"

#include "CDrawContext.h"
#include "EmbeddedPictures.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace
{
bool fileExists(const std::string& inPath)
{
    struct stat info;
    return stat(inPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The surface cairo made from a picture, or null when it could not read one
// (cairo then answers with a surface in an error state).
cairo_surface_t* readSurface(cairo_surface_t* inSurface)
{
    if (cairo_surface_status(inSurface) == CAIRO_STATUS_SUCCESS)
        return inSurface;
    cairo_surface_destroy(inSurface);
    return nullptr;
}

cairo_surface_t* loadPng(const std::string& inPath)
{
    return readSurface(cairo_image_surface_create_from_png(inPath.c_str()));
}

struct ByteReader
{
    const unsigned char* mData;
    size_t mLeft;
};

// Feeds cairo's PNG stream reader from memory; asking for more bytes than remain reports a read
// error, so a truncated picture yields an error surface rather than a read past its end.
cairo_status_t readBytes(void* inReader, unsigned char* outData, unsigned int inLength)
{
    ByteReader* reader = static_cast<ByteReader*>(inReader);
    if (inLength > reader->mLeft)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(outData, reader->mData, inLength);
    reader->mData += inLength;
    reader->mLeft -= inLength;
    return CAIRO_STATUS_SUCCESS;
}

// The picture compiled into this plug-in's library under inId, if any.
cairo_surface_t* loadEmbeddedPng(int32_t inId)
{
    size_t count = 0;
    const EmbeddedPicture* pictures = getEmbeddedPictures(count);
    for (size_t i = 0; pictures && i < count; ++i)
    {
        if (pictures[i].mId != inId)
            continue;
        ByteReader reader{pictures[i].mData, pictures[i].mSize};
        return readSurface(cairo_image_surface_create_from_png_stream(readBytes, &reader));
    }
    return nullptr;
}

// The address of something in this library, to find the library's file.
void anchor() {}
} // namespace

std::string CBitmap::getResourceFolder()
{
    Dl_info info;
    std::memset(&info, 0, sizeof(info));
    // Without the library's own path, the folder is taken relative to the process's working
    // directory.
    if (dladdr(reinterpret_cast<void*>(&anchor), &info) == 0 || !info.dli_fname)
        return "resources/";
    std::string library(info.dli_fname);
    std::string::size_type slash = library.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : library.substr(0, slash + 1);
    return folder + "resources/";
}

CBitmap::CBitmap(const CResourceDescription& inDesc)
{
    std::string folder = getResourceFolder();
    std::string path;
    if (inDesc.getId() >= 0)
    {
        char name[32];
        // Number 42 becomes bmp00042; the 32-byte buffer holds any int.
        std::snprintf(name, sizeof(name), "bmp%05d", static_cast<int>(inDesc.getId()));
        // The first picture found wins; only PNG can be read here.
        for (const char* extension : {"png", "bmp", "jpg", "pict"})
        {
            std::string candidate = folder + name + "." + extension;
            if (fileExists(candidate))
            {
                path = candidate;
                break;
            }
        }
    }
    else if (!inDesc.getName().empty() && inDesc.getName().find("..") == std::string::npos &&
             inDesc.getName()[0] != '/')
    {
        path = folder + inDesc.getName();
    }
    // Only a name ending in .png is read from disk; a bmp00042.bmp found first leaves path set but
    // mSurface null, so the embedded picture is tried.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0)
        mSurface = loadPng(path);
    // A library copied without its folder still carries its own pictures.
    if (!mSurface && inDesc.getId() >= 0)
        mSurface = loadEmbeddedPng(inDesc.getId());
    if (mSurface)
    {
        mWidth = cairo_image_surface_get_width(mSurface);
        mHeight = cairo_image_surface_get_height(mSurface);
    }
}

CBitmap::CBitmap(CCoord inWidth, CCoord inHeight)
{
    // Sizes round up, so 10.2 becomes 11; zero, negative, NaN or infinite sizes become 0, as do
    // both sides when either exceeds 16384.
    int width = std::isfinite(inWidth) && inWidth > 0 ? static_cast<int>(std::ceil(inWidth)) : 0;
    int height =
        std::isfinite(inHeight) && inHeight > 0 ? static_cast<int>(std::ceil(inHeight)) : 0;
    if (width > 16384 || height > 16384)
        width = height = 0;
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns an error surface rather than null; it is destroyed so isLoaded
    // reports false and the size stays 0.
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(mSurface);
        mSurface = nullptr;
        return;
    }
    mWidth = width;
    mHeight = height;
}

CBitmap::~CBitmap()
{
    if (mSurface)
        cairo_surface_destroy(mSurface);
}

void CBitmap::draw(CDrawContext* inContext, const CRect& inRect, const CPoint& inOffset,
                   float inAlpha)
{
    if (inContext)
        inContext->drawBitmap(this, inRect, inOffset, inAlpha);
}

bool CBitmap::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "CBitmap") == 0) || CBaseObject::isTypeOf(inName);
}
