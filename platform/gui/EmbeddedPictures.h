// The pictures compiled into a plug-in's library. Users often copy a
// plug-in's library alone, without the resource folder beside it; CBitmap
// then falls back on these.
//
// The build generates getEmbeddedPictures for each plug-in that has pictures
// (cmake/EmbedPictures.cmake); a library without pictures gets the toolkit's
// empty default. Nothing but the entry point leaves a plug-in's library, so
// two plug-ins loaded into one process each see their own table.
#pragma once

#include <cstddef>
#include <cstdint>

struct EmbeddedPicture
{
    int32_t mId; // the resource number
    const unsigned char* mData;
    size_t mSize; // bytes of PNG at mData
};

// This library's pictures; outCount receives how many there are.
const EmbeddedPicture* getEmbeddedPictures(size_t& outCount);
