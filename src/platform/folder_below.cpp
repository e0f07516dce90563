/*
 * Walks a relative path one part at a time, each openat relative to the descriptor of the part
 * before, so no full path is looked up again. Each part is first opened with O_NOFOLLOW; only when
 * that fails for a link does its owner decide whether it is followed.
 */
#include "platform/folder_below.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int kFolder = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// One part below `folder`: a folder, or a link to one that this user or root owns.
FolderBelow OpenPart(int folder, const std::string& part, bool create) {
  FolderBelow next{UniqueFd(openat(folder, part.c_str(), kFolder | O_NOFOLLOW))};
  if (!next.fd.Valid() && errno == ENOENT && create) {
    mkdirat(folder, part.c_str(), 0777);  // made meanwhile by another run: opened all the same
    next.fd = UniqueFd(openat(folder, part.c_str(), kFolder | O_NOFOLLOW));
  }
  // Success, or a failure that no link can explain (ENOENT, EACCES), goes back with errno as
  // openat left it.
  if (next.fd.Valid() || (errno != ELOOP && errno != ENOTDIR)) return next;
  struct stat link {};
  if (fstatat(folder, part.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(link.st_mode)) {
    errno = ENOTDIR;
    return next;
  }
  if (link.st_uid != geteuid() && link.st_uid != 0) {
    next.foreignLink = true;
    errno = ELOOP;
    return next;
  }
  next.fd = UniqueFd(openat(folder, part.c_str(), kFolder));
  return next;
}

}  // namespace

FolderBelow OpenFolderBelow(int root, std::string_view relative, bool create) {
  FolderBelow current{UniqueFd(openat(root, ".", kFolder))};
  while (current.fd.Valid() && !relative.empty()) {
    const size_t slash = relative.find('/');
    const std::string part(relative.substr(0, slash));
    relative.remove_prefix(slash == std::string_view::npos ? relative.size() : slash + 1);
    // Empty parts from doubled or trailing slashes and "." parts are skipped, so "a//./b/" opens
    // a, then b.
    if (part.empty() || part == ".") continue;
    current = OpenPart(current.fd.Get(), part, create);
  }
  return current;
}
