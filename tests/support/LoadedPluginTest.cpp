/*
 * LoadPlugin opens a bundle, finds VSTPluginMain and makes one effect with the test's callback.
 * TearDown closes that effect before it unloads the library that holds its code.
 */
#include "LoadedPluginTest.h"

#include <dlfcn.h>

namespace brxtest
{

void LoadedPluginTest::LoadPlugin(const char* inPath, audioMasterCallback inCallback,
                                  int inExtraFlags)
{
    mLibrary = dlopen(inPath, RTLD_NOW | RTLD_LOCAL | inExtraFlags);
    // A failed ASSERT returns from LoadPlugin only, so SetUp goes on unless it checks
    // HasFatalFailure.
    ASSERT_NE(mLibrary, nullptr) << dlerror();
    mEntry = reinterpret_cast<PluginEntry>(dlsym(mLibrary, "VSTPluginMain"));
    ASSERT_NE(mEntry, nullptr);
    mEffect = mEntry(inCallback);
    ASSERT_NE(mEffect, nullptr);
}

void LoadedPluginTest::TearDown()
{
    // effClose goes out before dlclose, while the effect's code is still mapped.
    if (mEffect)
        Dispatch(effClose);
    if (mLibrary)
        dlclose(mLibrary);
}

VstIntPtr LoadedPluginTest::Dispatch(VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr inValue,
                                     void* inPtr, float inOpt)
{
    return mEffect->dispatcher(mEffect, inOpcode, inIndex, inValue, inPtr, inOpt);
}

} // namespace brxtest
