#include "platform/instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int lockFile = -1;

// The folder that holds this user's lock file, ending in "/"; empty, with the reason in `error`, when
// there is none.
struct InstanceFolder {
  std::string path;
  std::string error;
};

// Why `folder` is no place for this user's lock: "" when it is a folder itself (not a link), owned by
// this user and closed to group and others.
std::string PrivateFolderFault(const std::string& folder) {
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return "a symbolic link, not a folder of this user";
  if (!S_ISDIR(st.st_mode)) return "not a folder";
  if (st.st_uid != geteuid()) return "owned by another user (user id " + std::to_string(st.st_uid) + ")";
  if ((st.st_mode & 077) != 0) return "open to other users";
  return "";
}

InstanceFolder FindInstanceFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && PrivateFolderFault(runtime).empty())
    return {std::string(runtime) + "/", ""};
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantorel-" + std::to_string(geteuid());
  // Made here when missing; one that is already there is used only when it is this user's alone,
  // since anyone may have made it first.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {"", folder + ": " + std::strerror(errno)};
  if (std::string fault = PrivateFolderFault(folder); !fault.empty()) return {"", folder + ": " + fault};
  return {folder + "/", ""};
}

}  // namespace

std::string InstanceFilePath(const std::string& name, const std::string& suffix) {
  const InstanceFolder folder = FindInstanceFolder();
  return folder.path.empty() ? folder.path : folder.path + name + suffix;
}

namespace {

bool Lock(int fd, uint64_t slot) {
  if (slot == 0) return flock(fd, LOCK_EX | LOCK_NB) == 0;
  struct flock byte {};
  byte.l_type = F_WRLCK;
  byte.l_whence = SEEK_SET;
  byte.l_start = static_cast<off_t>(slot);
  byte.l_len = 1;
  if (fcntl(fd, F_OFD_SETLK, &byte) == 0) return true;
  if (errno == EACCES || errno == EAGAIN) errno = EWOULDBLOCK;
  return false;
}

}  // namespace

InstanceLockResult AcquireInstanceLock(const std::string& name, uint64_t slot) {
  if (lockFile >= 0) return {LockOutcome::Held, ""};
  const InstanceFolder folder = FindInstanceFolder();
  if (folder.path.empty()) return {LockOutcome::Failed, folder.error};
  const std::string path = folder.path + name + ".lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return {LockOutcome::Failed, path + ": " + std::strerror(errno)};
  if (!Lock(fd, slot)) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return {LockOutcome::HeldByAnotherCopy, ""};
    return {LockOutcome::Failed, path + ": " + std::strerror(error)};
  }
  lockFile = fd;
  return {LockOutcome::Held, ""};
}

void ReleaseInstanceLock() {
  if (lockFile < 0) return;
  close(lockFile);
  lockFile = -1;
}
