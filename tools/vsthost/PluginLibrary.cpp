/*
 * Opens a plug-in shared library with dlopen. It first checks that the path names an existing
 * regular file, then resolves it to an absolute path and looks up VSTPluginMain. Handle, entry and
 * resolved path are set together only on success and cleared together by close. The destructor
 * calls close, and so does each open before it starts.
 */
#include "PluginLibrary.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

namespace vsthost
{

PluginLibrary::~PluginLibrary()
{
    close();
}

bool PluginLibrary::open(const std::string& inPath, std::string& outError)
{
    close();
    struct stat info;
    if (inPath.empty() || ::stat(inPath.c_str(), &info) != 0)
    {
        outError = "no such file: " + inPath;
        return false;
    }
    if (!S_ISREG(info.st_mode))
    {
        outError = "not a plug-in file (not a regular file): " + inPath;
        return false;
    }
    // dlopen searches the library path for a bare name; an absolute path
    // makes it open exactly the file the user named.
    char resolved[PATH_MAX];
    if (!::realpath(inPath.c_str(), resolved))
    {
        outError = "cannot resolve the path " + inPath;
        return false;
    }
    // Clears any stale error so that dlerror afterwards reports this dlopen. RTLD_NOW binds all
    // symbols at once, so a library missing one fails here, and RTLD_LOCAL keeps its symbols out
    // of other libraries' lookups.
    dlerror();
    void* handle = dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        const char* why = dlerror();
        outError = "not a loadable plug-in library: " + inPath + " (" +
                   (why ? why : "unknown reason") + ")";
        return false;
    }
    dlerror();
    void* symbol = dlsym(handle, "VSTPluginMain");
    if (!symbol)
    {
        // The handle is closed before the error is reported, so nothing stays open on failure.
        dlclose(handle);
        outError = "not a VST 2.4 plug-in: " + inPath + " has no VSTPluginMain";
        return false;
    }
    mHandle = handle;
    mEntry = reinterpret_cast<PluginEntryProc>(symbol);
    mPath = resolved;
    return true;
}

void PluginLibrary::close()
{
    if (mHandle)
        dlclose(mHandle);
    mHandle = nullptr;
    mEntry = nullptr;
    mPath.clear();
}

} // namespace vsthost
