#include "platform/file_protection.h"

#include "platform/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// The access ACL lives in this attribute on every Linux file system that has ACLs; copying the bytes
// keeps it without an ACL library. Other attributes describe the old contents and are not copied.
constexpr const char* kAccessAcl = "system.posix_acl_access";

// The old file's ACL, read through /proc as the entry in its folder (never through a link), or else
// from the file opened without following one. `none` tells that it has none.
std::vector<char> AccessAcl(int folder, const std::string& name, bool& none) {
  const std::string path = "/proc/self/fd/" + std::to_string(folder) + "/" + name;
  UniqueFd old;
  const auto get = [&](void* into, size_t size) {
    const ssize_t got = lgetxattr(path.c_str(), kAccessAcl, into, size);
    if (got >= 0 || errno != ENOENT) return got;
    if (!old.Valid()) old = UniqueFd(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return old.Valid() ? fgetxattr(old.Get(), kAccessAcl, into, size) : ssize_t{-1};
  };
  const ssize_t size = get(nullptr, 0);
  none = size < 0 && errno == ENODATA;
  if (size <= 0) return {};
  std::vector<char> acl(static_cast<size_t>(size));
  const ssize_t got = get(acl.data(), acl.size());
  acl.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return acl;
}

void CopyAccessAcl(int folder, const std::string& name, int to) {
  bool none = false;
  const std::vector<char> acl = AccessAcl(folder, name, none);
  // The folder's default ACL may have given the new file entries that the old one does not have.
  if (none) fremovexattr(to, kAccessAcl);
  if (!acl.empty()) fsetxattr(to, kAccessAcl, acl.data(), acl.size(), 0);
}

bool GiveOwner(int fd, uid_t uid, gid_t gid) { return fchown(fd, uid, gid) == 0; }

}  // namespace

Protection TakeOverProtection(int folder, const std::string& name, int fd) {
  struct stat old {};
  if (fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Protection::NewFile : Protection::Refused;
  if (S_ISLNK(old.st_mode)) {
    // Another user's link could aim the output at a file of this user's; one of this user's own or
    // root's is taken as a name like any other, and what it points to stays as it is.
    return old.st_uid == geteuid() || old.st_uid == 0 ? Protection::NewFile : Protection::ForeignLink;
  }
  if (!S_ISREG(old.st_mode)) return Protection::SpecialFile;
  // Effective IDs, as open() checks them: root may write a read-only file, an ordinary user may not.
  if (faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) return Protection::Refused;
  // An ordinary user cannot give a file away, but may give it one of their own groups.
  if (!GiveOwner(fd, old.st_uid, old.st_gid)) GiveOwner(fd, static_cast<uid_t>(-1), old.st_gid);
  CopyAccessAcl(folder, name, fd);
  struct stat now {};
  if (fstat(fd, &now) != 0) return Protection::Refused;
  // A program's set-ID bits are never handed on: a file written by a converter is an image, and an
  // image that runs as its owner is only ever a trap.
  const mode_t mode = old.st_mode & 0777;
  // Chmod last: a change of owner clears the set-ID bits, and the ACL's mask follows the mode.
  if (fchmod(fd, mode) != 0 && (now.st_mode & 0777 & ~mode) != 0) return Protection::Refused;
  return Protection::Kept;
}
