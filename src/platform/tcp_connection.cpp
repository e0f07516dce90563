#include "platform/tcp_connection.h"

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

struct AddressListRelease {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddressList = std::unique_ptr<addrinfo, AddressListRelease>;

// One name lookup, shared by the caller and the thread that runs it: whichever lets go last frees
// it, so a caller that gave up at its deadline leaves the thread nothing dangling to write to.
struct PendingLookup {
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  AddressList addresses;
};

// getaddrinfo has no timeout of its own: with name servers that never answer it waits for the
// resolver's timeouts and attempts, half a minute and more. So it runs on a thread of its own that
// the caller abandons at the deadline; the thread ends by itself when the resolver gives up. Empty
// when the lookup failed or did not finish in time.
AddressList LookUp(const std::string& host, uint16_t port, TcpConnection::Clock::time_point deadline) {
  const auto pending = std::make_shared<PendingLookup>();
  try {
    std::thread([pending, host, service = std::to_string(port)] {
      addrinfo hints{};
      hints.ai_family = AF_UNSPEC;
      hints.ai_socktype = SOCK_STREAM;
      hints.ai_flags = AI_NUMERICSERV;
      addrinfo* found = nullptr;
      if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) found = nullptr;
      const std::lock_guard guard(pending->lock);
      pending->addresses.reset(found);
      pending->done = true;
      pending->finished.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    return nullptr;  // no thread to be had: a lookup here could not be bounded
  }
  std::unique_lock guard(pending->lock);
  if (!pending->finished.wait_until(guard, deadline, [&] { return pending->done; })) return nullptr;
  return std::move(pending->addresses);
}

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
  const int socket =
      ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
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
  if (host.empty()) return;
  const AddressList addresses = LookUp(host, port, deadline);
  for (const addrinfo* address = addresses.get(); address && socket_ < 0; address = address->ai_next)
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
