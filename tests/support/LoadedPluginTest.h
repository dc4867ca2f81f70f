// A fixture for tests that meet a plug-in as a host does: its bundle opened
// with dlopen, one instance made through VSTPluginMain with the test's own
// host callback, and everything closed again when the test ends.
#pragma once

#include "aeffect.h"

#include <gtest/gtest.h>

namespace brxtest
{

using PluginEntry = AEffect* (*)(audioMasterCallback);

class LoadedPluginTest : public ::testing::Test
{
protected:
    // Opens the bundle at inPath (RTLD_NOW | RTLD_LOCAL, plus inExtraFlags)
    // and makes one instance with inCallback. A failure stops the test; call
    // it from SetUp.
    void LoadPlugin(const char* inPath, audioMasterCallback inCallback, int inExtraFlags = 0);
    // Closes the instance, then the bundle.
    void TearDown() override;

    VstIntPtr Dispatch(VstInt32 inOpcode, VstInt32 inIndex = 0, VstIntPtr inValue = 0,
                       void* inPtr = nullptr, float inOpt = 0.0f);

    void* mLibrary = nullptr;
    PluginEntry mEntry = nullptr;
    AEffect* mEffect = nullptr;
};

} // namespace brxtest
