#pragma once

// The texts of Veltrane's help and about pages.

// The help page's lines, ended by the entry "EOF".
extern const char* const gHelpLines[];
// The about page's lines.
constexpr int kNumAboutLines = 11;
extern const char* const gAboutLines[kNumAboutLines];
extern const char* const kHelpTitle;
extern const char* const kAboutTitle;
