/*
 * Copies a C string, keeping each valid UTF-8 sequence whole and replacing each byte that starts
 * no valid sequence with '?'. validSequenceLength checks the lead byte's range, the continuation
 * bytes and the decoded value.
 */
#include "Utf8Text.h"

#include <cstdint>

namespace
{
// Length of the valid sequence at inText, 0 if none starts there.
int validSequenceLength(const unsigned char* inText)
{
    unsigned char c = inText[0];
    if (c < 0x80)
        return 1;
    int length;
    uint32_t code;
    // 0xC0 and 0xC1 are left out because they only begin overlong two-byte forms; 0xF5 and above
    // would exceed U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF)
    {
        length = 2;
        code = c & 0x1F;
    }
    else if (c >= 0xE0 && c <= 0xEF)
    {
        length = 3;
        code = c & 0x0F;
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        length = 4;
        code = c & 0x07;
    }
    else
    {
        return 0;
    }
    for (int i = 1; i < length; ++i)
    {
        // The terminator 0 fails the continuation test, so a sequence cut short at the end is
        // never read past.
        if ((inText[i] & 0xC0) != 0x80)
            return 0; // also stops at the terminator
        code = (code << 6) | (inText[i] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

std::string MakeValidUtf8(const char* inText)
{
    std::string out;
    if (!inText)
        return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(inText);
    while (*p)
    {
        int length = validSequenceLength(p);
        if (length == 0)
        {
            out += '?';
            ++p;
        }
        else
        {
            out.append(reinterpret_cast<const char*>(p), length);
            p += length;
        }
    }
    return out;
}
