#pragma once
// A second start in window mode asks the copy that runs to bring its window to the front. The
// request is a connection to a local socket beside the instance lock (see instance_lock.h); it
// carries nothing, so the worst a request can do is raise a window, and only connections of the
// same user count.
#include <string>

// The running copy's side: listens while it lives, and removes the socket at the end. Make it only
// while holding the instance lock, and end it before letting the lock go, so that it never takes
// over or removes the socket of another copy.
class FrontRequests {
public:
  explicit FrontRequests(const std::string& name);
  ~FrontRequests();
  FrontRequests(const FrontRequests&) = delete;
  FrontRequests& operator=(const FrontRequests&) = delete;

  // The descriptor to watch for readability; -1 when the socket could not be made (a path too long
  // for a socket address, a file of another user in its place): then no request ever arrives.
  int Descriptor() const { return socket_; }
  // Takes the requests waiting; true when one of them came from this user.
  bool TakeRequests();

private:
  std::string path_;
  int socket_ = -1;
};

// The second start's side: true when a copy of this user listened and was asked.
bool AskRunningCopyToFront(const std::string& name);
