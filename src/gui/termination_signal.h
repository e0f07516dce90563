#pragma once
// SIGTERM, SIGHUP and SIGINT are how a desktop session (log out, shut down), a closed terminal and
// Ctrl+C ask a program to end: while this object lives, each of them that the parent did not leave
// ignored reaches the event loop as a call of `onTerminate`, so that window mode can end the orderly
// way (see window_ending.h).
#include <csignal>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QSocketNotifier;

// One at a time: the signal handler has one pipe to write to.
class TerminationSignal {
public:
  explicit TerminationSignal(std::function<void()> onTerminate);
  ~TerminationSignal();  // puts the previous handling of each signal back
  TerminationSignal(const TerminationSignal&) = delete;
  TerminationSignal& operator=(const TerminationSignal&) = delete;

private:
  int pipe_[2] = {-1, -1};
  std::vector<std::pair<int, struct sigaction>> previous_;
  std::unique_ptr<QSocketNotifier> notifier_;
};
