/*
 * Decides whether a window can be shown by trying to reach a display server before Qt starts. An
 * explicit QT_QPA_PLATFORM is accepted unchecked. Otherwise the Wayland socket named by
 * WAYLAND_DISPLAY is tried, then the X display from DISPLAY: locally through its Unix socket,
 * first the file name and then the abstract name, or remotely over TCP. Each probe opens a fresh
 * socket that Socket closes again, and only a successful connect counts as a live server.
 */
#include "gui/display_check.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Closes the socket on every path out.
class Socket {
public:
  Socket(int family, int type) : fd_(socket(family, type | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

private:
  int fd_;
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// `abstract` puts the name in Linux's abstract namespace, where X servers also listen.
bool UnixSocketAnswers(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t offset = abstract ? 1 : 0;
  // Empty names and names too long for sun_path give false; an abstract name needs one more byte,
  // since its first byte stays zero at the front.
  if (path.empty() || path.size() + offset >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const Socket socket(AF_UNIX, SOCK_STREAM);
  // The length covers only the bytes in use, because an abstract name is matched byte for byte,
  // trailing zeros included.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  return socket.fd() >= 0 && connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

bool TcpAnswers(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool answered = false;
  // The host may resolve to several addresses, IPv4 and IPv6 among them; each is tried in turn
  // until one connects.
  for (const addrinfo* a = found; a && !answered; a = a->ai_next) {
    const Socket socket(a->ai_family, a->ai_socktype);
    answered = socket.fd() >= 0 && connect(socket.fd(), a->ai_addr, a->ai_addrlen) == 0;
  }
  freeaddrinfo(found);
  return answered;
}

bool WaylandAnswers() {
  const std::string name = Environment("WAYLAND_DISPLAY");
  if (name.empty()) return false;
  return UnixSocketAnswers(name.starts_with('/') ? name : Environment("XDG_RUNTIME_DIR") + "/" + name, false);
}

// DISPLAY is [host]:number[.screen]; no host (or "unix") means the local socket.
bool XAnswers() {
  const std::string display = Environment("DISPLAY");
  const size_t colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = display.substr(0, colon);
  // For "localhost:10.0" the host is "localhost" and atoi stops at the point, giving 10 and TCP
  // port 6010; ":0" gives the socket /tmp/.X11-unix/X0.
  const int number = std::atoi(display.c_str() + colon + 1);
  if (host.empty() || host == "unix") {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    return UnixSocketAnswers(path, false) || UnixSocketAnswers(path, true);
  }
  return TcpAnswers(host, 6000 + number);
}

}  // namespace

bool DisplayAvailable() { return !Environment("QT_QPA_PLATFORM").empty() || WaylandAnswers() || XAnswers(); }
