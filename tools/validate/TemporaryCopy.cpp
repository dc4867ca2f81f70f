/*
 * Copies a file into a fresh mkdtemp folder under TMPDIR, or /tmp when that is unset or empty. On
 * failure it sets an error text instead of a path. The destructor removes the copy, then the
 * folder.
 */
#include "TemporaryCopy.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace validate
{

TemporaryCopy::TemporaryCopy(const std::string& inPath)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/validate-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so pattern becomes the folder's name.
    if (!mkdtemp(pattern.data()))
    {
        mError = "cannot make a temporary folder";
        return;
    }
    mFolder = pattern;
    const size_t slash = inPath.find_last_of('/');
    const std::string copy =
        mFolder + "/" + (slash == std::string::npos ? inPath : inPath.substr(slash + 1));
    std::ifstream in(inPath, std::ios::binary);
    std::ofstream out(copy, std::ios::binary);
    out << in.rdbuf();
    // Closing flushes the output, so a failed write shows in out before the test below.
    out.close();
    if (!in || !out)
    {
        mError = "cannot copy " + inPath;
        // mPath stays empty here, so the destructor removes only the folder.
        unlink(copy.c_str());
        return;
    }
    mPath = copy;
}

TemporaryCopy::~TemporaryCopy()
{
    if (!mPath.empty())
        unlink(mPath.c_str());
    if (!mFolder.empty())
        rmdir(mFolder.c_str());
}

} // namespace validate
