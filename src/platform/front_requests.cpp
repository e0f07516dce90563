#include "platform/front_requests.h"

#include "platform/instance_lock.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr const char* kSuffix = ".front";

// False when `path` does not fit into a socket address, or is empty (no private folder to put it in).
bool AddressOf(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool SameUser(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// Closes a socket descriptor at the end of scope.
struct SocketHolder {
  int fd;
  ~SocketHolder() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

FrontRequests::FrontRequests(const std::string& name) : path_(InstanceFilePath(name, kSuffix)) {
  sockaddr_un address;
  if (!AddressOf(path_, address)) return;
  SocketHolder listening{socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
  if (listening.fd < 0) return;
  // A socket left by a copy that was killed; the lock says no copy listens on it now.
  unlink(path_.c_str());
  if (bind(listening.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
  chmod(path_.c_str(), 0600);
  if (listen(listening.fd, 4) != 0) {
    unlink(path_.c_str());
    return;
  }
  socket_ = listening.fd;
  listening.fd = -1;
}

FrontRequests::~FrontRequests() {
  if (socket_ < 0) return;
  close(socket_);
  unlink(path_.c_str());
}

bool FrontRequests::TakeRequests() {
  bool wanted = false;
  for (;;) {
    const SocketHolder connection{accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC)};
    if (connection.fd < 0) return wanted;
    wanted = SameUser(connection.fd) || wanted;
  }
}

bool AskRunningCopyToFront(const std::string& name) {
  const std::string path = InstanceFilePath(name, kSuffix);
  sockaddr_un address;
  struct stat st {};
  // Only a socket of this user, however the folder came to hold it.
  if (!AddressOf(path, address) || lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != geteuid())
    return false;
  const SocketHolder connection{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  return connection.fd >= 0 &&
         connect(connection.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
         SameUser(connection.fd);
}
