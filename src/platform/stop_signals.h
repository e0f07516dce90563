#pragma once
// The signals that end a run: the user's and the system's stops (Ctrl+C, SIGTERM, a closed
// terminal), and the one a file-size limit sends.
#include <functional>
#include <vector>

// SIGINT, SIGTERM and SIGHUP, less those the parent left ignored (nohup, a script's background
// job): the stop signals a run of either mode answers. Ask before taking any of them.
std::vector<int> StopSignalsTaken();

// A write past the file-size limit (`ulimit -f`) would end the whole process with SIGXFSZ; ignored,
// that write fails with EFBIG instead, so only the file being written fails. Both modes, at start-up.
void IgnoreFileSizeSignal();

// From now on SIGINT, SIGTERM and SIGHUP end a console run at once: every temporary file is removed
// and the change held by an UndoneOnStop is undone, then the process dies by the signal itself, so
// that the shell that started it sees a run stopped by that signal (a loop around the program stops
// on Ctrl+C). A stop signal that was already ignored (nohup, a script's background job) stays
// ignored. The signals are taken by a thread of their own, so call this before any other thread
// starts: threads started later inherit the blocked signals and are never interrupted in the middle
// of a write.
void ExitOnStopSignals();

// A change outside the process that must not outlive it, such as a terminal in raw mode. `change`
// runs at once; when it returns true, `undo` runs at the end of scope, or before the process dies
// should a stop signal end it first. Both run under the lock the signal's clean-up takes, so that
// the clean-up never falls between the change and its undo being known. One at a time.
class UndoneOnStop {
public:
  UndoneOnStop(const std::function<bool()>& change, std::function<void()> undo);
  ~UndoneOnStop();
  UndoneOnStop(const UndoneOnStop&) = delete;
  UndoneOnStop& operator=(const UndoneOnStop&) = delete;
  bool Changed() const { return changed_; }

private:
  std::function<void()> undo_;
  bool changed_ = false;
};
