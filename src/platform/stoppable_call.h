#pragma once
// A long call into a library that cannot be interrupted (a one-shot compressor), made so that the
// work around it still answers a stop at once.
#include "platform/stop_request.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

// Runs `work` on a thread of its own and waits for its result. When the calling thread's work is
// asked to stop meanwhile (StopAsked), it stops waiting and gives nothing: `work` finishes alone,
// unseen, and frees what it holds, so `work` must own everything it touches. Where no thread can be
// started, `work` runs here.
template <class Result>
std::optional<Result> UnlessStopped(std::function<std::optional<Result>()> work) {
  struct Shared {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::optional<Result> result;
    std::function<std::optional<Result>()> work;
  };
  const auto shared = std::make_shared<Shared>();
  shared->work = std::move(work);
  std::thread thread;
  try {
    thread = std::thread([shared] {
      std::optional<Result> result = shared->work();
      shared->work = nullptr;  // what it held goes now, whether anyone still waits or not
      {
        const std::lock_guard guard(shared->lock);
        shared->result = std::move(result);
        shared->done = true;
      }
      shared->ended.notify_all();
    });
  } catch (const std::system_error&) {
    return shared->work();
  }
  constexpr std::chrono::milliseconds kLook{50};
  std::unique_lock guard(shared->lock);
  while (!shared->done) {
    if (StopAsked()) {
      guard.unlock();
      thread.detach();
      return std::nullopt;
    }
    shared->ended.wait_for(guard, kLook);
  }
  guard.unlock();
  thread.join();
  return std::move(shared->result);
}
