#pragma once
// A long call into a library that cannot be interrupted (a one-shot compressor), made so that the
// work around it still answers a stop at once.
#include "platform/stop_request.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

// Starts `body` on a detached thread with a small stack: the libraries run there need little, and a
// run held to an address-space limit (ulimit -v) must not lose to a thread's default 8 MB what its
// images need. False when no thread could be started.
bool StartDetached(std::function<void()> body);

// Runs `work` on a thread of its own and waits for its result. When the calling thread's work is
// asked to stop meanwhile (StopAsked), it stops waiting and gives nothing: `work` finishes alone,
// unseen, and frees what it holds, so `work` must own everything it touches. Where no thread can be
// started, `work` runs here. Memory running out in `work` gives nothing too. Name `Result` when
// calling, so that a lambda converts: UnlessStopped<std::vector<uint8_t>>([…] { … }).
template <class Result>
std::optional<Result> UnlessStopped(std::function<std::optional<Result>()> work) {
  const auto attempt = [](const std::function<std::optional<Result>()>& call) -> std::optional<Result> {
    try {
      return call();
    } catch (const std::bad_alloc&) {
      return std::nullopt;
    }
  };
  struct Shared {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::optional<Result> result;
    std::function<std::optional<Result>()> work;
  };
  const auto shared = std::make_shared<Shared>();
  shared->work = std::move(work);
  const bool started = StartDetached([shared, attempt] {
    std::optional<Result> result = attempt(shared->work);
    shared->work = nullptr;  // what it held goes now, whether anyone still waits or not
    {
      const std::lock_guard guard(shared->lock);
      shared->result = std::move(result);
      shared->done = true;
    }
    shared->ended.notify_all();
  });
  if (!started) return attempt(shared->work);
  constexpr std::chrono::milliseconds kLook{50};
  std::unique_lock guard(shared->lock);
  while (!shared->done) {
    if (StopAsked()) return std::nullopt;
    shared->ended.wait_for(guard, kLook);
  }
  return std::move(shared->result);
}
