/*
 * Runs the loopback server on a thread of its own. The constructor binds a listener and starts
 * Serve, which accepts a single client, records its request, then sends the pieces and closes. The
 * destructor sets stopping_ under the mutex and notifies, which ends the polling loops and a held
 * wait. Release and Request share their state with Serve through mutex_. ScopedEnvironment saves
 * and restores one variable.
 */
#include "support/local_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

// Binds a listening socket to the loopback address on a port the system picks.
int Listen(bool ipv6, uint16_t* port) {
  const int socket = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  sockaddr_storage address{};
  socklen_t length;
  if (ipv6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&address);
    in6->sin6_family = AF_INET6;
    in6->sin6_addr = in6addr_loopback;
    length = sizeof *in6;
  } else {
    auto* in4 = reinterpret_cast<sockaddr_in*>(&address);
    in4->sin_family = AF_INET;
    in4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof *in4;
  }
  // Port 0 in the address lets the system choose; getsockname then reads back the port it chose.
  if (bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(socket, 4) != 0 ||
      getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(socket);
    return -1;
  }
  *port = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                     : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  return socket;
}

// Polls in 20 ms slices so that a stop is noticed within about that time; false only when
// stopping.
bool Readable(int socket, const std::atomic<bool>& stopping) {
  while (!stopping) {
    pollfd entry{socket, POLLIN, 0};
    if (poll(&entry, 1, 20) > 0) return true;
  }
  return false;
}

}  // namespace

LocalServer::LocalServer(std::vector<std::string> pieces, Mode mode, bool ipv6)
    : pieces_(std::move(pieces)), mode_(mode), ipv6_(ipv6) {
  // The thread starts only when the listener exists; otherwise Ok() reports false and nothing
  // runs.
  listener_ = Listen(ipv6, &port_);
  if (listener_ >= 0) thread_ = std::thread([this] { Serve(); });
}

LocalServer::~LocalServer() {
  {
    // Setting stopping_ under the mutex keeps the held wait from missing it between testing its
    // predicate and sleeping.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined before the listener closes, since Serve may still be polling or accepting on it.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string LocalServer::Url() const {
  return std::string("http://") + (ipv6_ ? "[::1]" : "127.0.0.1") + ":" + std::to_string(port_) + "/files/vantorel.dat";
}

void LocalServer::Release() {
  {
    const std::lock_guard lock(mutex_);
    released_ = true;
  }
  wake_.notify_all();
}

std::string LocalServer::Request() const {
  const std::lock_guard lock(mutex_);
  return request_;
}

uint16_t LocalServer::ClosedPort() {
  uint16_t port = 0;
  const int socket = Listen(false, &port);
  // Closing the bound socket leaves the port free with no listener, though the system may hand it
  // out again later.
  if (socket >= 0) close(socket);
  return port;
}

void LocalServer::Serve() {
  if (!Readable(listener_, stopping_)) return;
  const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  const int on = 1;
  setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // each piece goes out on its own

  std::string request;
  char buffer[512];
  // Reads until the blank line ending the headers arrives, the client closes, or the server stops;
  // any body is not awaited.
  while (request.find("\r\n\r\n") == std::string::npos && Readable(client, stopping_)) {
    const ssize_t read = recv(client, buffer, sizeof buffer, 0);
    if (read <= 0) break;
    request.append(buffer, static_cast<size_t>(read));
  }
  {
    const std::lock_guard lock(mutex_);
    request_ = request;
  }

  if (mode_ == Mode::Held) {
    std::unique_lock lock(mutex_);
    // The request is already recorded, so a test can read it while the server holds its answer.
    wake_.wait(lock, [this] { return stopping_ || released_; });
  }
  // A held server destroyed without Release closes without answering.
  if (!stopping_) {
    for (size_t i = 0; i < pieces_.size(); ++i) {
      // A short pause keeps the pieces apart on the way, as a slow server's pieces would be.
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      const std::string& piece = pieces_[i];
      size_t sent = 0;
      while (sent < piece.size()) {
        const ssize_t n = send(client, piece.data() + sent, piece.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      if (sent < piece.size()) break;  // the client has stopped reading
    }
    // Trickle keeps the connection busy with one space every 10 ms until destruction or a failed
    // send.
    while (mode_ == Mode::Trickle && !stopping_ && send(client, " ", 1, MSG_NOSIGNAL) == 1)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close(client);
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
  // Remembers whether the variable existed, so the destructor can unset one that was absent rather
  // than leave it set.
  if (const char* old = std::getenv(name)) had_ = true, old_ = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (had_) setenv(name_, old_.c_str(), 1);
  else unsetenv(name_);
}
