#include "platform/stop_signals.h"

#include "platform/replacing_file.h"

#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal);
  return set;
}

}  // namespace

void ExitOnStopSignals() {
  const sigset_t set = StopSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set] {
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    // Not in a signal handler: taking the lock of the temporary files is safe here.
    AbandonTemporaryFiles();
    _exit(128 + signal);
  }).detach();
}
