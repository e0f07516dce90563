#pragma once
// What a path names, as the run's checks and the batch ask it: stat() follows symbolic links, so a
// link to a folder counts as a folder and a link to a file as that file.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
// A regular file holding at least one byte.
bool IsNonEmptyFile(const std::string& path);
// A pipe, socket or device: what exists and is neither a regular file nor a folder.
bool IsSpecialFile(const std::string& path);
// Anything but a folder that exists and holds no bytes.
bool IsEmptyFile(const std::string& path);
// The bytes a regular file holds; 0 for anything else.
uint64_t FileSize(const std::string& path);

// Which file a path names (device and inode, links followed): two spellings of one file are equal.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  auto operator<=>(const FileIdentity&) const = default;  // NOLINT(modernize-use-nullptr): clang-tidy 14 misreads it
};
// Nothing for a path that names no file.
std::optional<FileIdentity> IdentityOf(const std::string& path);
// The entry a path's last part names, a link being itself: what a rename onto the path replaces.
// Nothing when no entry has that name.
std::optional<FileIdentity> EntryIdentityOf(const std::string& path);

// True when `source` was modified later than `target`, to the nanosecond; also when `target` cannot
// be looked at.
bool ModifiedLaterThan(const std::string& source, const std::string& target);
