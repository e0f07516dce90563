#include "platform/tcp_connection.h"

#include <cerrno>
#include <memory>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct AddressListRelease {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

int MillisecondsUntil(TcpConnection::Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TcpConnection::Clock::now()).count();
  return left <= 0 ? 0 : left > 60000 ? 60000 : static_cast<int>(left);
}

// Waits for `events` on the socket until `deadline`; false when the time ran out or the wait failed.
bool WaitFor(int socket, short events, TcpConnection::Clock::time_point deadline) {
  for (;;) {
    pollfd entry{socket, events, 0};
    const int ready = poll(&entry, 1, MillisecondsUntil(deadline));
    if (ready > 0) return true;
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || TcpConnection::Clock::now() >= deadline) return false;
  }
}

// A socket connected to `address`, or -1. Non-blocking, so that the attempt ends at the deadline
// rather than at the system's own connect timeout of minutes.
int ConnectTo(const addrinfo& address, TcpConnection::Clock::time_point deadline) {
  const int socket = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (socket < 0) return -1;
  if (connect(socket, address.ai_addr, address.ai_addrlen) == 0) return socket;
  int error = errno;
  if (error == EINPROGRESS && WaitFor(socket, POLLOUT, deadline)) {
    socklen_t length = sizeof error;
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0) return socket;
  }
  close(socket);
  return -1;
}

}  // namespace

TcpConnection::TcpConnection(const std::string& host, uint16_t port, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (host.empty() || getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return;
  const std::unique_ptr<addrinfo, AddressListRelease> addresses(found);
  for (const addrinfo* address = found; address && socket_ < 0; address = address->ai_next)
    socket_ = ConnectTo(*address, deadline);
}

TcpConnection::~TcpConnection() {
  if (socket_ >= 0) close(socket_);
}

bool TcpConnection::SendAll(std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL: a server that has gone away is a failed send, not the end of the process.
    const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(socket_, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

TcpConnection::Received TcpConnection::Receive(char* buffer, size_t room, std::chrono::milliseconds wait) {
  pollfd entry{socket_, POLLIN, 0};
  const int ready = poll(&entry, 1, static_cast<int>(wait.count()));
  if (ready == 0 || (ready < 0 && errno == EINTR)) return {Arrival::Nothing, 0};
  if (ready < 0) return {Arrival::Failed, 0};
  const ssize_t read = recv(socket_, buffer, room, 0);
  if (read > 0) return {Arrival::Data, static_cast<size_t>(read)};
  if (read == 0) return {Arrival::Closed, 0};
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return {Arrival::Nothing, 0};
  return {Arrival::Failed, 0};
}
