#pragma once
// The modification time of output files, in the file system's UTC seconds (a date of the settings
// goes through LocalSecondsToUtc first).
#include <ctime>
#include <string>

// Sets only the last-write time of `path`, to the second. False when the file cannot be changed.
bool SetModificationTime(const std::string& path, std::time_t utc);

// Copies the last-write time of `source` to `target` to the nanosecond, so that tools comparing
// times (make, rsync, a run with --existing=newer) see the output exactly as old as its source, never
// older. The access time stays that of the writing.
bool CopyModificationTime(const std::string& source, const std::string& target);
