// The texts of Torvinel's window: the help page (ended by "EOF"), the about
// page, both page titles and the render-level menu's entries.
#pragma once

constexpr int kNumHelpLines = 32;
constexpr int kNumAboutLines = 11;
constexpr int kNumRenderLevels = 4;

extern const char* const gHelpLines[kNumHelpLines + 1];
extern const char* const gAboutLines[kNumAboutLines];
extern const char* const kHelpTitle;
extern const char* const kAboutTitle;
extern const char* const kRenderLevelEntries[kNumRenderLevels];
