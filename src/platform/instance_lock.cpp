#include "platform/instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int lockFile = -1;

}  // namespace

std::string InstanceFilePath(const std::string& name, const std::string& suffix) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::string(runtime) + "/" + name + suffix;
  // The temp folder is shared by every user: the user id keeps one user's copy from blocking another's.
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-" + std::to_string(getuid()) + suffix;
}

InstanceLockResult AcquireInstanceLock(const std::string& name) {
  if (lockFile >= 0) return {LockOutcome::Held, ""};
  const std::string path = InstanceFilePath(name, ".lock");
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return {LockOutcome::Failed, path + ": " + std::strerror(errno)};
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
