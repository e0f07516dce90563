#pragma once
// A TCP client connection with name lookup, for a short request and its answer. Every wait has an
// end: a host that swallows the connection attempt or a server that never answers costs no more
// than the caller allows.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TcpConnection {
public:
  using Clock = std::chrono::steady_clock;

  // Looks `host` up (a name, or an IPv4 or IPv6 address without brackets) and connects to the first
  // of its addresses that accepts before `deadline`; the lookup, too, ends at the deadline. Ok()
  // tells whether one did.
  TcpConnection(const std::string& host, uint16_t port, Clock::time_point deadline);
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  bool Ok() const { return socket_ >= 0; }

  // True when every byte went out before `deadline`.
  bool SendAll(std::string_view bytes, Clock::time_point deadline);

  enum class Arrival { Data, Nothing, Closed, Failed };
  struct Received {
    Arrival arrival = Arrival::Failed;
    size_t size = 0;  // bytes placed in the buffer, for Data
  };
  // Waits up to `wait` for data and reads what has arrived, at most `room` bytes. Nothing when the
  // wait ended empty; Closed when the server has closed its side and everything was read.
  Received Receive(char* buffer, size_t room, std::chrono::milliseconds wait);

private:
  int socket_ = -1;
};
