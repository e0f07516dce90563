#include "platform/stop_signals.h"

#include "platform/replacing_file.h"

#include <csignal>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// Taken by the clean-up of a stop signal and never given back, so nothing is changed after it.
std::mutex stopLock;
const std::function<void()>* pendingUndo = nullptr;  // guarded by stopLock

void SetAction(int signal, void (*action)(int)) {
  struct sigaction wanted {};
  wanted.sa_handler = action;
  sigemptyset(&wanted.sa_mask);
  sigaction(signal, &wanted, nullptr);
}

bool Ignored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : StopSignalsTaken()) sigaddset(&set, signal);
  return set;
}

// Every thread blocks the stop signals: with its default action back and unblocked here, the
// signal sent again ends the whole process as if nothing had caught it.
[[noreturn]] void DieBy(int signal) {
  SetAction(signal, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  raise(signal);
  _exit(128 + signal);  // only if the signal could not end the process
}

}  // namespace

std::vector<int> StopSignalsTaken() {
  std::vector<int> taken;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    if (!Ignored(signal)) taken.push_back(signal);
  return taken;
}

void IgnoreFileSizeSignal() { SetAction(SIGXFSZ, SIG_IGN); }

void ExitOnStopSignals() {
  const sigset_t set = StopSignals();
  if (sigisemptyset(&set)) return;
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  try {
    std::thread([set] {
      int signal = 0;
      while (sigwait(&set, &signal) != 0) {}
      // Not in a signal handler: taking locks is safe here.
      stopLock.lock();
      if (pendingUndo) (*pendingUndo)();
      AbandonTemporaryFiles();
      DieBy(signal);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to wait for them: the signals end the process by their default action, which
    // leaves no unnamed output behind; a named one is cleared by the next run in its folder.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  }
}

UndoneOnStop::UndoneOnStop(const std::function<bool()>& change, std::function<void()> undo) : undo_(std::move(undo)) {
  const std::lock_guard guard(stopLock);
  changed_ = change();
  if (changed_) pendingUndo = &undo_;
}

UndoneOnStop::~UndoneOnStop() {
  if (!changed_) return;
  const std::lock_guard guard(stopLock);
  undo_();
  pendingUndo = nullptr;
}
