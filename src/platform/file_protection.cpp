#include "platform/file_protection.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// The access ACL lives in this attribute on every Linux file system that has ACLs; copying the bytes
// keeps it without an ACL library. Other attributes describe the old contents and are not copied.
constexpr const char* kAccessAcl = "system.posix_acl_access";

void CopyAccessAcl(const std::string& from, int to) {
  const ssize_t size = lgetxattr(from.c_str(), kAccessAcl, nullptr, 0);
  // The folder's default ACL may have given the new file entries that the old one does not have.
  if (size < 0 && errno == ENODATA) fremovexattr(to, kAccessAcl);
  if (size <= 0) return;
  std::vector<char> acl(static_cast<size_t>(size));
  const ssize_t read = lgetxattr(from.c_str(), kAccessAcl, acl.data(), acl.size());
  if (read > 0) fsetxattr(to, kAccessAcl, acl.data(), static_cast<size_t>(read), 0);
}

bool GiveOwner(int fd, uid_t uid, gid_t gid) { return fchown(fd, uid, gid) == 0; }

}  // namespace

Protection TakeOverProtection(const std::string& target, int fd) {
  struct stat old {};
  if (lstat(target.c_str(), &old) != 0) return errno == ENOENT ? Protection::NewFile : Protection::Refused;
  if (S_ISLNK(old.st_mode)) {
    // Another user's link could aim the output at a file of this user's; one of this user's own or
    // root's is taken as a name like any other, and what it points to stays as it is.
    return old.st_uid == geteuid() || old.st_uid == 0 ? Protection::NewFile : Protection::ForeignLink;
  }
  if (!S_ISREG(old.st_mode)) return Protection::SpecialFile;
  // Effective IDs, as open() checks them: root may write a read-only file, an ordinary user may not.
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) return Protection::Refused;
  // An ordinary user cannot give a file away, but may give it one of their own groups.
  if (!GiveOwner(fd, old.st_uid, old.st_gid)) GiveOwner(fd, static_cast<uid_t>(-1), old.st_gid);
  CopyAccessAcl(target, fd);
  struct stat now {};
  if (fstat(fd, &now) != 0) return Protection::Refused;
  // A program's set-ID bits are never handed on: a file written by a converter is an image, and an
  // image that runs as its owner is only ever a trap.
  const mode_t mode = old.st_mode & 0777;
  // Chmod last: a change of owner clears the set-ID bits, and the ACL's mask follows the mode.
  if (fchmod(fd, mode) != 0 && (now.st_mode & 0777 & ~mode) != 0) return Protection::Refused;
  return Protection::Kept;
}
