#include "EmbeddedPictures.h"

// Weak, so that the table a plug-in's build generates takes its place; in a
// file of its own, so that no caller is ever compiled against this body.
__attribute__((weak)) const EmbeddedPicture* getEmbeddedPictures(size_t& outCount)
{
    outCount = 0;
    return nullptr;
}
