#pragma once
// What a background task (a collection or the conversion worker) and the front end that started it
// share, and the start, follow, stop and end protocol around it.
#include "batch/conversion_summary.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct BatchProgress {
  std::mutex lock;            // guards currentIndex, currentFile, total and summary
  int32_t currentIndex = 0;   // item being worked on, from 1
  std::string currentFile;    // source being converted (worker only)
  int32_t total = 0;          // entries added, or files converted
  ConversionSummary summary;  // of the files the worker has done so far
  // Written by the front end under the lock, read by the task between its items without it.
  std::atomic<bool> running = false;

  // While the front end asks the user whether to stop, the task does not start its next item, so
  // that the question and the task's progress never race.
  void Pause();
  void Resume();
  // Between items: waits while paused, then tells whether to go on.
  bool KeepGoing();

private:
  std::mutex gateLock_;
  std::condition_variable gateOpened_;
  bool paused_ = false;
};

struct ProgressSnapshot {
  int32_t currentIndex = 0;
  std::string currentFile;
};

// One task on its own thread. Only one lives at a time; a front end starts it, follows or waits for
// it, and may ask it to stop. Destroying a task that still runs stops it and waits.
class BackgroundTask {
public:
  using Body = std::function<void(BatchProgress&)>;

  BackgroundTask() = default;
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  // Index 0, no file, total 0, running; then the thread. False while an earlier task still runs.
  bool Start(Body body);
  // False once the body has returned.
  bool Alive() const { return alive_; }
  ProgressSnapshot Follow();
  // The task ends: a conversion gives up the file in hand (StopScope), a collection ends after the
  // entry in hand.
  void Stop();
  // Holds the task before its next item until Resume.
  void Pause() { progress_.Pause(); }
  void Resume() { progress_.Resume(); }
  // Waits for the thread to end and gives the task's total.
  int32_t Wait();
  // Waits at most `limit` for the body to return; true once it has.
  bool WaitFor(std::chrono::milliseconds limit);
  // What the conversion has come to so far: sizes, and the files it could not convert with their
  // reasons.
  ConversionSummary Summary();

private:
  BatchProgress progress_;
  std::thread thread_;
  std::atomic<bool> alive_ = false;
  std::mutex endLock_;  // alive_ turns false under it, so that WaitFor cannot miss the end
  std::condition_variable ended_;
};
