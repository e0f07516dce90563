/*
 * Turns stop signals into event-loop calls through a self-pipe. The handler writes a byte, and a
 * socket notifier on the read end wakes the loop, which drains the pipe and calls the callback.
 * The previous handlers are kept so that the destructor can put them back.
 */
#include "gui/termination_signal.h"

#include "platform/stop_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

int wakeUpFd = -1;

// Only async-signal-safe work here: one byte into the pipe that the event loop watches.
void OnSignal(int) {
  // Restoring errno keeps the interrupted code from seeing the write's error.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(wakeUpFd, &byte, 1);
  errno = saved;
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> onTerminate) {
  // Without a pipe no handler is installed, so the signals keep their previous handling.
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [fd = pipe_[0], onTerminate = std::move(onTerminate)] {
    char bytes[16];
    // The read end is nonblocking, so draining every byte makes several signals that came before
    // the loop ran give one call.
    while (read(fd, bytes, sizeof bytes) > 0) {}
    onTerminate();
  });
  wakeUpFd = pipe_[1];
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets system calls that the signal interrupts resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int signal : StopSignalsTaken()) {
    struct sigaction previous {};
    if (sigaction(signal, &action, &previous) == 0) previous_.emplace_back(signal, previous);
  }
}

TerminationSignal::~TerminationSignal() {
  for (const auto& [signal, previous] : previous_) sigaction(signal, &previous, nullptr);
  // The previous handlers are back before wakeUpFd is cleared and the pipe is closed.
  wakeUpFd = -1;
  notifier_.reset();
  for (const int fd : pipe_)
    if (fd >= 0) close(fd);
}
