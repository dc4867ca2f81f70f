// A folder of a test's own under TMPDIR, for the files it writes: made
// empty when the scratch folder is, removed with all it holds when it is
// destroyed, so that a test leaves nothing behind, also when it fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace brxtest
{

class ScratchFolder
{
public:
    // The folder's name says which test made it.
    ScratchFolder() : mFolder(::testing::TempDir() + "brxtest-" + TestName() + "-XXXXXX")
    {
        if (mkdtemp(mFolder.data()))
            mMade = true;
        else
            ADD_FAILURE() << "cannot make a scratch folder " << mFolder;
    }
    ~ScratchFolder()
    {
        if (!mMade)
            return;
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
        EXPECT_FALSE(error) << "cannot remove " << mFolder << ": " << error.message();
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return mFolder; }
    // The path of inName within the folder.
    std::string Path(const std::string& inName) const { return mFolder + "/" + inName; }

private:
    static std::string TestName()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("suite");
        for (char& c : name)
            if (c == '/')
                c = '-';
        return name;
    }

    std::string mFolder;
    bool mMade = false;
};

} // namespace brxtest
