/*
 * Each query makes its own stat() of the path, following links, and takes a failed stat as a path
 * that names nothing: every test is then false and FileSize is 0. Identities are the device and
 * inode that stat or lstat gives.
 */
#include "platform/file_status.h"

#include <sys/stat.h>

namespace {

bool Stat(const std::string& path, struct stat* st) { return stat(path.c_str(), st) == 0; }

}  // namespace

bool PathExists(const std::string& path) {
  struct stat st {};
  return Stat(path, &st);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return Stat(path, &st) && S_ISDIR(st.st_mode);
}

bool IsNonEmptyFile(const std::string& path) {
  struct stat st {};
  return Stat(path, &st) && S_ISREG(st.st_mode) && st.st_size > 0;
}

bool IsSpecialFile(const std::string& path) {
  struct stat st {};
  return Stat(path, &st) && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool IsEmptyFile(const std::string& path) {
  struct stat st {};
  // Unlike IsNonEmptyFile, any entry that is not a folder and has st_size 0 counts, a pipe or
  // device among them.
  return Stat(path, &st) && !S_ISDIR(st.st_mode) && st.st_size == 0;
}

uint64_t FileSize(const std::string& path) {
  struct stat st {};
  return Stat(path, &st) && S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
}

namespace {

FileIdentity IdentityIn(const struct stat& st) {
  return FileIdentity{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return IdentityIn(st);
}

std::optional<FileIdentity> EntryIdentityOf(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return std::nullopt;
  return IdentityIn(st);
}

bool ModifiedLaterThan(const std::string& source, const std::string& target) {
  struct stat from {
  }, to{};
  if (stat(source.c_str(), &from) != 0) return false;
  if (stat(target.c_str(), &to) != 0) return true;
  // Equal seconds fall through to the nanoseconds, and equal times give false, so a target as new
  // as its source counts as up to date.
  if (from.st_mtim.tv_sec != to.st_mtim.tv_sec) return from.st_mtim.tv_sec > to.st_mtim.tv_sec;
  return from.st_mtim.tv_nsec > to.st_mtim.tv_nsec;
}
