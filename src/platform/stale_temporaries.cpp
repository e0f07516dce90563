#include "platform/stale_temporaries.h"

#include "platform/folder_entries.h"
#include "platform/temporary_names.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr const char* kMarkName = "user.vantorel";
constexpr const char kMarkValue[] = "temporary";

// True when the file carries the mark, or lives where no file can carry one; false for a file
// without it on a file system that keeps marks: that file was not made by a run of this program.
bool MarkedOrUnmarkable(int fd) {
  char value[sizeof kMarkValue] = {};
  const ssize_t size = fgetxattr(fd, kMarkName, value, sizeof value);
  if (size >= 0) return static_cast<size_t>(size) == sizeof kMarkValue - 1 && std::memcmp(value, kMarkValue, size) == 0;
  return errno == ENOTSUP;
}

bool FirstVisit(const std::string& folder) {
  static std::mutex lock;
  static std::set<std::string> visited;
  std::lock_guard guard(lock);
  return visited.insert(folder).second;
}

void RemoveIfStale(const std::string& path) {
  // Never through a link, and never waiting on a pipe that happens to have such a name.
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  if (!fd.Valid() || fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != geteuid() ||
      opened.st_nlink != 1 || !MarkedOrUnmarkable(fd.Get()))
    return;
  if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return;  // its writer is still at work
  // The name may have gone to another file since it was opened; only the file tested goes.
  struct stat named {};
  if (lstat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) return;
  unlink(path.c_str());
}

}  // namespace

void MarkAsTemporary(int fd) { fsetxattr(fd, kMarkName, kMarkValue, sizeof kMarkValue - 1, 0); }

void RemoveStaleTemporaryFiles(const std::string& folder) {
  if (!FirstVisit(folder)) return;
  for (const std::string& name : SortedFolderEntries(folder))
    if (IsTemporaryFileName(name)) RemoveIfStale(folder + name);
}
