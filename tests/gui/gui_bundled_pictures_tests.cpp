// Each plug-in's library carries its own pictures: copied alone into an
// empty folder, as users often install plug-ins, it still has a window of
// its background's size, and plug-ins loaded side by side in one process
// each keep their own pictures.
#include "ScratchFolder.h"
#include "aeffeditor.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

struct Bundle
{
    const char* mName;
    const char* mLibrary; // within the build folder
};

// Every plug-in built with pictures; one that has none yet is skipped.
const Bundle kBundles[] = {
    {"guitesteffect", "test-plugins/guitesteffect/guitesteffect.so"},
    {"guitesteffect_wide", "test-plugins/guitesteffect_wide/guitesteffect_wide.so"},
    {"veltrane", "plugins/veltrane/veltrane.so"},
    {"torvinel", "plugins/torvinel/torvinel.so"},
};

void PrintTo(const Bundle& inBundle, std::ostream* outStream)
{
    *outStream << inBundle.mName;
}

VstIntPtr host(AEffect*, VstInt32 inOpcode, VstInt32, VstIntPtr, void*, float)
{
    return inOpcode == audioMasterVersion ? 2400 : 0;
}

std::string libraryPath(const Bundle& inBundle)
{
    return std::string(BRX_BUILD_DIR) + "/" + inBundle.mLibrary;
}

// The size of the background the build drew into the bundle's resource
// folder; false when the plug-in has no pictures (yet).
bool backgroundSize(const Bundle& inBundle, int& outWidth, int& outHeight)
{
    std::string library = libraryPath(inBundle);
    std::string png = library.substr(0, library.rfind('/')) + "/resources/bmp00128.png";
    if (access(png.c_str(), R_OK) != 0)
        return false;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    bool ok = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
    outWidth = ok ? cairo_image_surface_get_width(picture) : 0;
    outHeight = ok ? cairo_image_surface_get_height(picture) : 0;
    cairo_surface_destroy(picture);
    return ok;
}

// The bundle's library copied alone into an empty folder of its own.
class LoneLibrary
{
public:
    explicit LoneLibrary(const Bundle& inBundle)
        : mPath(mFolder.Path(inBundle.mName + std::string(".so")))
    {
        std::ifstream in(libraryPath(inBundle), std::ios::binary);
        std::ofstream out(mPath, std::ios::binary);
        out << in.rdbuf();
    }
    const std::string& path() const { return mPath; }

private:
    const brxtest::ScratchFolder mFolder;
    const std::string mPath;
};

// An instance of a plug-in loaded as a host loads it.
class Instance
{
public:
    Instance(const std::string& inPath, int inFlags)
    {
        mLibrary = dlopen(inPath.c_str(), RTLD_NOW | inFlags);
        EXPECT_NE(mLibrary, nullptr) << dlerror();
        if (!mLibrary)
            return;
        auto entry =
            reinterpret_cast<AEffect* (*)(audioMasterCallback)>(dlsym(mLibrary, "VSTPluginMain"));
        EXPECT_NE(entry, nullptr);
        mEffect = entry ? entry(host) : nullptr;
        EXPECT_NE(mEffect, nullptr);
    }
    ~Instance()
    {
        if (mEffect)
            mEffect->dispatcher(mEffect, effClose, 0, 0, nullptr, 0.f);
        if (mLibrary)
            dlclose(mLibrary);
    }
    // The editor rectangle's size, or -1 x -1 without an editor.
    void editorSize(int& outWidth, int& outHeight) const
    {
        outWidth = outHeight = -1;
        ERect* rect = nullptr;
        if (!mEffect || !(mEffect->flags & effFlagsHasEditor) ||
            !mEffect->dispatcher(mEffect, effEditGetRect, 0, 0, &rect, 0.f) || !rect)
            return;
        outWidth = rect->right - rect->left;
        outHeight = rect->bottom - rect->top;
    }

private:
    void* mLibrary = nullptr;
    AEffect* mEffect = nullptr;
};

class BundledPictures : public ::testing::TestWithParam<Bundle>
{
};

TEST_P(BundledPictures, ALibraryCopiedAloneHasAWindowOfItsBackgroundsSize)
{
    int width = 0, height = 0;
    if (!backgroundSize(GetParam(), width, height))
        GTEST_SKIP() << GetParam().mName << " has no pictures yet";
    ASSERT_GT(width, 0);
    LoneLibrary lone(GetParam());
    Instance instance(lone.path(), RTLD_LOCAL);
    int editorWidth = 0, editorHeight = 0;
    instance.editorSize(editorWidth, editorHeight);
    EXPECT_EQ(editorWidth, width);
    EXPECT_EQ(editorHeight, height);
}

INSTANTIATE_TEST_SUITE_P(EachPlugin, BundledPictures, ::testing::ValuesIn(kBundles),
                         [](const ::testing::TestParamInfo<Bundle>& inInfo)
                         { return std::string(inInfo.param.mName); });

// All plug-ins with pictures at once, each copied alone; the first is opened
// with RTLD_GLOBAL, as some hosts do, which would let a table that leaked
// out of its library stand in for the others'.
TEST(BundledPicturesSideBySide, EachPluginKeepsItsOwnPictures)
{
    std::vector<const Bundle*> bundles;
    std::vector<std::pair<int, int>> sizes;
    for (const Bundle& bundle : kBundles)
    {
        int width = 0, height = 0;
        if (backgroundSize(bundle, width, height))
        {
            bundles.push_back(&bundle);
            sizes.push_back({width, height});
        }
    }
    ASSERT_GE(bundles.size(), 2u) << "both test plug-ins have pictures";
    ASSERT_NE(sizes[0], sizes[1])
        << "the test plug-ins' backgrounds must differ to tell them apart";

    std::vector<std::unique_ptr<LoneLibrary>> lones;
    std::vector<std::unique_ptr<Instance>> instances;
    for (size_t i = 0; i < bundles.size(); ++i)
    {
        lones.push_back(std::make_unique<LoneLibrary>(*bundles[i]));
        instances.push_back(
            std::make_unique<Instance>(lones.back()->path(), i == 0 ? RTLD_GLOBAL : RTLD_LOCAL));
    }
    for (size_t i = 0; i < bundles.size(); ++i)
    {
        int width = 0, height = 0;
        instances[i]->editorSize(width, height);
        EXPECT_EQ(std::make_pair(width, height), sizes[i]) << bundles[i]->mName;
    }
    instances.clear();
}

} // namespace
