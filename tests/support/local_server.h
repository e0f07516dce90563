#pragma once
// A web server of the test's own on the loopback address: it takes one connection, reads the request
// up to its blank line, then answers with the given pieces (each sent on its own) and closes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalServer {
public:
  enum class Mode {
    Answer,   // at once
    Held,     // only after Release(); silent until destroyed without it
    Trickle,  // at once, then a space now and then until destroyed
  };

  // `ipv6` listens on ::1 instead of 127.0.0.1; Ok() is false where the system offers no such address.
  explicit LocalServer(std::vector<std::string> pieces, Mode mode = Mode::Answer, bool ipv6 = false);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  bool Ok() const { return listener_ >= 0; }
  uint16_t Port() const { return port_; }
  // "http://127.0.0.1:PORT/files/vantorel.dat", or with "[::1]".
  std::string Url() const;
  // The bytes of the request as they arrived, up to and with its blank line.
  std::string Request() const;
  // Lets a held server answer.
  void Release();

  // A port on 127.0.0.1 on which nothing listens: connections to it are refused.
  static uint16_t ClosedPort();

private:
  void Serve();

  std::vector<std::string> pieces_;
  Mode mode_;
  bool ipv6_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  bool released_ = false;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::string request_;
  std::thread thread_;
};

// Sets an environment variable for the scope, and puts the old state back after it.
class ScopedEnvironment {
public:
  ScopedEnvironment(const char* name, const std::string& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};
