#pragma once
// The modification time of output files, in the file system's UTC seconds (a date of the settings
// goes through LocalSecondsToUtc first). Set on the open output, never by its path, so that no link
// put on the way after the write can aim the change at another file.
#include <ctime>
#include <string>

// Sets only the last-write time of the file open as `fd`, to the second. False when it cannot be changed.
bool SetModificationTime(int fd, std::time_t utc);

// Copies the last-write time of `source` to the file open as `fd` to the nanosecond, so that tools
// comparing times (make, rsync, a run with --existing=newer) see the output exactly as old as its
// source, never older. The access time stays that of the writing.
bool CopyModificationTime(const std::string& source, int fd);
