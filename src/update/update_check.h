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

// Who started a check: the user's command, or the start-up schedule.
enum class CheckOrigin { User, Schedule };

// Fetches the latest version number and tells the user: "no update" up to our own version, and above
// it the offer to open the program's web page. When no number could be read (no connection, no
// answer, no number), a check the user started says so; a scheduled one stays quiet, as the
// schedule would otherwise greet everyone who works offline with an error.
void CheckForUpdates(const VersionFetch& fetch, CheckOrigin origin);

// Days between scheduled checks for an "Update Range" value; nothing for 5, which never checks.
std::optional<int> UpdateIntervalDays(int32_t updateRange);

// When the interval has passed since "Update Date" (seconds on the local clock, as `now`), asks
// whether to check and checks on Yes; "Update Date" becomes `now` whatever the answer.
void ScheduledUpdateCheck(int64_t now, const VersionFetch& fetch);
