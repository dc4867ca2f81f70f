// Pictures compiled into the library: CBitmap falls back on them when the
// resource folder beside the library has no readable picture of that number,
// and a picture in the folder still wins. This program supplies its own
// table, as a plug-in's build does.
#include "EmbeddedPictures.h"
#include "PixelProbe.h"
#include "vstgui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// A PNG of the given size, filled with one opaque colour.
std::vector<unsigned char> makePng(int inWidth, int inHeight, double inRed)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, inWidth, inHeight);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, inRed, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<unsigned char> bytes;
    cairo_surface_write_to_png_stream(
        s,
        [](void* inBytes, const unsigned char* inData, unsigned int inLength)
        {
            auto* out = static_cast<std::vector<unsigned char>*>(inBytes);
            out->insert(out->end(), inData, inData + inLength);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

// Each picture is made on the first call and kept in a function-local static, so the pointers in
// the table below stay valid for the whole run; the three sizes differ so a test can tell from
// width and height which picture was loaded.
const std::vector<unsigned char>& embeddedOnly()
{
    static const std::vector<unsigned char> png = makePng(6, 4, 1.0);
    return png;
}
const std::vector<unsigned char>& alsoInFolder()
{
    static const std::vector<unsigned char> png = makePng(9, 9, 1.0);
    return png;
}
const std::vector<unsigned char>& behindUnreadable()
{
    static const std::vector<unsigned char> png = makePng(8, 3, 1.0);
    return png;
}
// Bytes that do not make a readable picture; entry 2004 in the table points here and the test
// expects a 0 by 0 bitmap from it.
const unsigned char kBroken[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0};

class EmbeddedPictures : public ::testing::Test
{
protected:
    // The folder gets a 7 by 5 picture for 2002, which must beat the library's 9 by 9 one, and
    // text under a picture's name for 2003, which cannot be read, so the library's 8 by 3 picture
    // is used; mkdir failing because the folder already exists is ignored.
    static void SetUpTestSuite()
    {
        std::string folder = CBitmap::getResourceFolder();
        mkdir(folder.c_str(), 0755);
        const std::vector<unsigned char> folderPicture = makePng(7, 5, 0.0);
        write(folder + "bmp02002.png", folderPicture.data(), folderPicture.size());
        const char text[] = "not a picture";
        write(folder + "bmp02003.bmp", text, sizeof(text));
    }
    static void write(const std::string& inPath, const void* inData, size_t inSize)
    {
        // Written under a name carrying the process id, then renamed over the real name, so
        // another process running the suite at the same time never reads a half-written file.
        std::string temp = inPath + "." + std::to_string(getpid());
        if (FILE* f = std::fopen(temp.c_str(), "wb"))
        {
            std::fwrite(inData, 1, inSize, f);
            std::fclose(f);
        }
        std::rename(temp.c_str(), inPath.c_str()); // whole, also with tests in parallel
    }
};

TEST_F(EmbeddedPictures, TheFolderComesFirstThenTheLibrary)
{
    // Worked through: 2001 exists only in the table (6 by 4), 2002 in both (the folder's 7 by 5
    // wins), 2003 has an unreadable folder file (the table's 8 by 3), and 2004 and 2005 give no
    // picture, so width and height are 0.
    const struct
    {
        int32_t id;
        CCoord width, height;
        const char* why;
    } cases[] = {
        {2001, 6, 4, "only in the library"},
        {2002, 7, 5, "the folder's picture wins"},
        {2003, 8, 3, "the folder's picture cannot be read"},
        {2004, 0, 0, "the library's picture is broken"},
        {2005, 0, 0, "in neither"},
    };
    for (const auto& c : cases)
    {
        CBitmap bitmap(c.id);
        EXPECT_EQ(bitmap.getWidth(), c.width) << c.id << ": " << c.why;
        EXPECT_EQ(bitmap.getHeight(), c.height) << c.id << ": " << c.why;
    }
}

TEST_F(EmbeddedPictures, APictureFromTheLibraryDraws)
{
    CBitmap bitmap(2001);
    COffscreenContext* context = COffscreenContext::create(nullptr, 6, 4);
    bitmap.draw(context, CRect(0, 0, 6, 4));
    // The picture is 6 by 4 and painted entirely with full red, so all 6 × 4 = 24 pixels must
    // match.
    EXPECT_EQ(CountPixels(context->getSurface(), MakeCColor(255, 0, 0)), 24);
    context->forget();
}

} // namespace

// This program's table, in place of the toolkit's empty default.
const EmbeddedPicture* getEmbeddedPictures(size_t& outCount)
{
    // No entry for 2005, so that case finds nothing in the folder or in the library.
    static const EmbeddedPicture pictures[] = {
        {2001, embeddedOnly().data(), embeddedOnly().size()},
        {2002, alsoInFolder().data(), alsoInFolder().size()},
        {2003, behindUnreadable().data(), behindUnreadable().size()},
        {2004, kBroken, sizeof(kBroken)},
    };
    outCount = sizeof(pictures) / sizeof(pictures[0]);
    return pictures;
}
