// Text checks for the drawing code: cairo refuses invalid UTF-8 and then
// stops drawing altogether, so every text is made valid first.
#pragma once

#include <string>

// inText with every byte that does not begin a valid UTF-8 sequence
// replaced by '?'; null gives the empty text.
std::string MakeValidUtf8(const char* inText);
