// A plug-in library copied to a temporary folder, so that the same code can
// be loaded twice, as two separate libraries with identical symbols.
#pragma once

#include <string>

namespace validate
{

class TemporaryCopy
{
public:
    explicit TemporaryCopy(const std::string& inPath);
    // Removes the copy and its folder.
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    // Empty when the copy could not be made; error() says why.
    const std::string& path() const { return mPath; }
    const std::string& error() const { return mError; }

private:
    std::string mFolder;
    std::string mPath;
    std::string mError;
};

} // namespace validate
