#pragma once
// The modification time of output files, in the file system's UTC seconds (a date of the settings
// goes through LocalSecondsToUtc first).
#include <ctime>
#include <string>

// Sets only the last-write time of `path`, to the second. False when the file cannot be changed.
bool SetModificationTime(const std::string& path, std::time_t utc);

// Copies the last-write time of `source` to `target`, to the second.
bool CopyModificationTime(const std::string& source, const std::string& target);
