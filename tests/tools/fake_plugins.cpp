// Libraries that look like plug-ins to a host but are not usable ones; one
// source built several ways (see CMakeLists.txt).
#include "aeffect.h"

#if defined(FAKE_REFUSES_INSTANCE)
// Speaks the interface but creates nothing, as a plug-in out of memory or
// out of licences would.
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback)
{
    return nullptr;
}
#elif defined(FAKE_WRONG_MAGIC)
// Hands back a record that is not an effect's.
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback)
{
    static AEffect record{};
    return &record;
}
#else
// A real shared library without the entry point.
extern "C" __attribute__((visibility("default"))) int brxPlainLibraryFunction()
{
    return 42;
}
#endif
