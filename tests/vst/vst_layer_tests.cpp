// Drives a small test plug-in only through its AEffect record, as a host does.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "aeffect.h"

namespace {

VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

class LoadedPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        mLibrary = dlopen(TEST_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mLibrary, nullptr) << dlerror();
        auto entry = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(
            dlsym(mLibrary, "VSTPluginMain"));
        ASSERT_NE(entry, nullptr);
        mEffect = entry(hostCallback);
        ASSERT_NE(mEffect, nullptr);
    }
    void TearDown() override {
        if (mEffect) mEffect->dispatcher(mEffect, effClose, 0, 0, nullptr, 0.0f);
        if (mLibrary) dlclose(mLibrary);
    }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f) {
        return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
    }

    void* mLibrary = nullptr;
    AEffect* mEffect = nullptr;
};

TEST_F(LoadedPlugin, RecordCarriesTheEffectsSettings) {
    EXPECT_EQ(mEffect->magic, kEffectMagic);
    EXPECT_EQ(mEffect->numInputs, 2);
    EXPECT_EQ(mEffect->numOutputs, 2);
    EXPECT_EQ(mEffect->numPrograms, 2);
    EXPECT_EQ(mEffect->numParams, 3);
    EXPECT_EQ(mEffect->uniqueID, 0x54657374);
    EXPECT_EQ(mEffect->initialDelay, 7);
    EXPECT_EQ(mEffect->flags, effFlagsCanReplacing | effFlagsNoSoundInStop | effFlagsHasEditor);
}

}  // namespace
