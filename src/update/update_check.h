#pragma once
// The check for a newer version: on request ("Check For New Version") and, after asking, at start-up
// when the interval chosen in the preferences has passed. The answers go through the message boxes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Fetches the version text from `url`: FetchVersionText itself, or a caller's wrapper that runs it
// elsewhere (the window waits for it off its own thread).
using VersionFetch = std::function<std::string(const std::string& url, const std::string& userAgent)>;

// The update information file on the maker's server, or the whole address that VANTOREL_UPDATE_URL
// names instead (a mirror, or a test's own server).
std::string UpdateInformationUrl();

// Fetches the latest version number and tells the user: a connection error when none could be read,
// "no update" up to our own version, and above it the offer to open the program's web page.
void CheckForUpdates(const VersionFetch& fetch);

// Days between scheduled checks for an "Update Range" value; nothing for 5, which never checks.
std::optional<int> UpdateIntervalDays(int32_t updateRange);

// When the interval has passed since "Update Date" (seconds on the local clock, as `now`), asks
// whether to check and checks on Yes; "Update Date" becomes `now` whatever the answer.
void ScheduledUpdateCheck(int64_t now, const VersionFetch& fetch);
