// One plug-in library opened with dlopen, closed again when this object goes.
#pragma once

#include "aeffect.h"

#include <string>

namespace vsthost
{

typedef AEffect* (*PluginEntryProc)(audioMasterCallback inAudioMaster);

class PluginLibrary
{
public:
    PluginLibrary() = default;
    ~PluginLibrary();

    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Opens the library at inPath and finds its VSTPluginMain. On failure
    // nothing stays open and outError says why in words a user can act on.
    bool open(const std::string& inPath, std::string& outError);
    void close();

    bool isOpen() const { return mHandle != nullptr; }
    PluginEntryProc entry() const { return mEntry; }
    // The absolute path the library was opened from.
    const std::string& path() const { return mPath; }

private:
    void* mHandle = nullptr;
    PluginEntryProc mEntry = nullptr;
    std::string mPath;
};

} // namespace vsthost
