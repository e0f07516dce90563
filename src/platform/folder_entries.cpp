/*
 * Lists a folder with opendir and readdir, leaving out "." and "..", then sorts the names so their
 * order does not depend on the file system. The DIR is closed by its unique_ptr on each return.
 */
#include "platform/folder_entries.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <string_view>

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

FolderEntries ReadFolderEntries(const std::string& folder) {
  FolderEntries entries;
  const std::unique_ptr<DIR, DirCloser> dir{opendir(folder.c_str())};
  if (!dir) {
    entries.error = errno;
    return entries;
  }
  for (;;) {
    errno = 0;  // readdir tells its end from an error only through errno
    const dirent* entry = readdir(dir.get());
    if (!entry) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") entries.names.emplace_back(name);
  }
  // 0 after a clean end; readdir's error after a failed read, the names read so far kept.
  entries.error = errno;
  std::sort(entries.names.begin(), entries.names.end());  // char_traits<char> compares as unsigned bytes
  return entries;
}

std::vector<std::string> SortedFolderEntries(const std::string& folder) { return ReadFolderEntries(folder).names; }
