#pragma once

// Opening the maker's web page in the user's browser.

// The maker's support page.
extern const char* const kSupportSiteUrl;

// Opens the maker's support page through OpenUrl.
void OpenSupportSite();

// Hands inUrl to the desktop's opener (xdg-open) as a single argument,
// without a shell, and returns at once without waiting for the browser.
// Only http:// and https:// addresses are opened; anything else is ignored.
void OpenUrl(const char* inUrl);

// True when inUrl is an address OpenUrl will open: http:// or https://, of
// sensible length, without spaces or control characters.
bool IsOpenableUrl(const char* inUrl);

// Starts a program with the given argument list (inArguments[0] is the
// program, the list ends with a null pointer). Returns whether it started.
using UrlLauncher = bool (*)(const char* const* inArguments);

// The launcher OpenUrl uses: finds the program on PATH and starts it
// detached from the caller, which waits only for a short-lived intermediate
// process; the system reaps the program itself.
bool LaunchDetached(const char* const* inArguments);

// OpenUrl with a chosen launcher, so the argument list can be checked
// without starting a browser.
void OpenUrlWith(const char* inUrl, UrlLauncher inLauncher);
