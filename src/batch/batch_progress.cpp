/*
 * Runs one body on its own thread over a shared BatchProgress that the front end reads and steers.
 * Start resets the progress and marks it running; the body checks KeepGoing between items, which
 * also holds it while paused. Stop clears running; Wait joins, and WaitFor watches alive_ without
 * joining.
 */
#include "batch/batch_progress.h"

#include <system_error>

void BatchProgress::Pause() {
  std::lock_guard guard(gateLock_);
  paused_ = true;
}

void BatchProgress::Resume() {
  {
    std::lock_guard guard(gateLock_);
    paused_ = false;
  }
  gateOpened_.notify_all();
}

// Reads running only after the gate opens, so a Stop made during a pause is seen at once.
bool BatchProgress::KeepGoing() {
  std::unique_lock guard(gateLock_);
  gateOpened_.wait(guard, [this] { return !paused_; });
  return running;
}

// Resume after Stop lets a paused body wake, find running false and return, so the join can end.
BackgroundTask::~BackgroundTask() {
  if (thread_.joinable()) {
    Stop();
    Resume();
    thread_.join();
  }
}

bool BackgroundTask::Start(Body body) {
  if (alive_) return false;
  // A finished earlier thread is still joinable and must be joined before thread_ is assigned
  // again.
  if (thread_.joinable()) thread_.join();
  {
    std::lock_guard guard(progress_.lock);
    progress_.currentIndex = 0;
    progress_.currentFile.clear();
    progress_.total = 0;
    progress_.summary = {};
  }
  progress_.running = true;
  alive_ = true;
  try {
    thread_ = std::thread([this, body = std::move(body)] {
      body(progress_);
      {
        std::lock_guard ending(endLock_);
        alive_ = false;
      }
      ended_.notify_all();
    });
  } catch (const std::system_error&) {
    progress_.running = false;
    alive_ = false;
    return false;
  }
  return true;
}

ProgressSnapshot BackgroundTask::Follow() {
  std::lock_guard guard(progress_.lock);
  return {progress_.currentIndex, progress_.currentFile};
}

void BackgroundTask::Stop() {
  std::lock_guard guard(progress_.lock);
  progress_.running = false;
}

ConversionSummary BackgroundTask::Summary() {
  std::lock_guard guard(progress_.lock);
  return progress_.summary;
}

bool BackgroundTask::WaitFor(std::chrono::milliseconds limit) {
  std::unique_lock guard(endLock_);
  return ended_.wait_for(guard, limit, [this] { return !alive_; });
}

// The total is read only after the join, so it is the body's last value.
int32_t BackgroundTask::Wait() {
  if (thread_.joinable()) thread_.join();
  std::lock_guard guard(progress_.lock);
  return progress_.total;
}
