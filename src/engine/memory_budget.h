#pragma once
// The memory the files converted at once may need together. Each file holds its estimated peak
// from before it is decoded until its output is made; a file that does not fit beside what the
// others hold waits until enough is given back. Files take their turns in the run's order, so the
// next file in order is never passed over for good: once nothing else is held, it runs.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>

class MemoryBudget {
public:
  explicit MemoryBudget(uint64_t limit) : limit_(limit) {}
  MemoryBudget(const MemoryBudget&) = delete;
  MemoryBudget& operator=(const MemoryBudget&) = delete;

  uint64_t Limit() const { return limit_; }
  // Waits until `bytes` (at most the limit) fit beside what is held and no file with an earlier
  // `turn` is waiting, then holds them.
  void Acquire(uint64_t bytes, size_t turn);
  void Release(uint64_t bytes);
  uint64_t Held();

private:
  const uint64_t limit_;
  std::mutex lock_;
  std::condition_variable released_;
  uint64_t held_ = 0;
  std::multiset<size_t> waiting_;
};

// A file's share of the budget, held for the lifetime of this object.
class BudgetShare {
public:
  BudgetShare(MemoryBudget& budget, uint64_t bytes, size_t turn) : budget_(budget), bytes_(bytes) {
    budget_.Acquire(bytes_, turn);
  }
  ~BudgetShare() { budget_.Release(bytes_); }
  BudgetShare(const BudgetShare&) = delete;
  BudgetShare& operator=(const BudgetShare&) = delete;

private:
  MemoryBudget& budget_;
  const uint64_t bytes_;
};

// The budget "Memory Budget" asks for: `megabytes`, or, at 0 or below, half of what the process may
// use (the other half is left to the rest of the program and the system); no limit when even that
// is unknown.
uint64_t ConfiguredMemoryBudget(int32_t megabytes);
