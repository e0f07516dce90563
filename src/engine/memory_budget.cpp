/*
 * Admits files into the shared byte budget strictly by lowest waiting turn, and converts the
 * configured megabytes into a byte limit.
 */
#include "engine/memory_budget.h"

#include "platform/memory_limits.h"

void MemoryBudget::Acquire(uint64_t bytes, size_t turn) {
  std::unique_lock guard(lock_);
  const auto waiting = waiting_.insert(turn);
  // Proceeds only when this is the lowest turn still waiting; checking held_ <= limit_ first keeps
  // limit_ - held_ from wrapping.
  released_.wait(guard, [&] { return *waiting_.begin() == turn && held_ <= limit_ && bytes <= limit_ - held_; });
  // Erasing through the iterator drops this one entry, so another waiter with the same turn stays
  // queued.
  waiting_.erase(waiting);
  held_ += bytes;
  guard.unlock();
  // The next in turn may fit as well.
  released_.notify_all();
}

void MemoryBudget::Release(uint64_t bytes) {
  {
    std::lock_guard guard(lock_);
    held_ -= bytes;
  }
  released_.notify_all();
}

uint64_t MemoryBudget::Held() {
  std::lock_guard guard(lock_);
  return held_;
}

uint64_t ConfiguredMemoryBudget(int32_t megabytes) {
  // For example, 512 becomes 512 << 20 = 536870912 bytes.
  if (megabytes > 0) return static_cast<uint64_t>(megabytes) << 20;
  const uint64_t available = MemoryAvailableToProcess();
  return available ? available / 2 : UINT64_MAX;
}
