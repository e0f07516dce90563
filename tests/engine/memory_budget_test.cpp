// Files converted at once share the budget: a file waits until its estimate fits beside what the
// others hold, files go in their run's order, and the next in order always gets its turn.
#include "engine/memory_budget.h"
#include "platform/memory_limits.h"
#include "settings/settings.h"
#include "support/described_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A file that takes its share on a thread of its own, and says when it has it.
struct Waiter {
  std::future<void> holding;
  Waiter(MemoryBudget& budget, uint64_t bytes, size_t turn, std::vector<size_t>& order, std::mutex& lock)
      : holding(std::async(std::launch::async, [&budget, bytes, turn, &order, &lock] {
          budget.Acquire(bytes, turn);
          std::lock_guard guard(lock);
          order.push_back(turn);
        })) {}
  bool Holds() { return holding.wait_for(200ms) == std::future_status::ready; }
};

TEST(MemoryBudget, FilesWaitForRoomInTheirOrder) {
  MemoryBudget budget(100);
  std::vector<size_t> order;
  std::mutex lock;
  budget.Acquire(60, 5);  // a helper's file, later in the run

  Waiter whole(budget, 100, 1, order, lock);  // the next file in order needs the whole budget
  EXPECT_FALSE(whole.Holds());
  Waiter small(budget, 10, 6, order, lock);  // would fit, but comes after the waiting file
  EXPECT_FALSE(small.Holds());

  budget.Release(60);  // nothing else is held: the file in order runs alone
  EXPECT_TRUE(whole.Holds());
  EXPECT_FALSE(small.Holds());
  budget.Release(100);
  EXPECT_TRUE(small.Holds());
  EXPECT_EQ(order, (std::vector<size_t>{1, 6}));
  EXPECT_EQ(budget.Held(), 10u);
  budget.Release(10);
}

TEST(MemoryBudget, FilesThatFitRunTogether) {
  MemoryBudget budget(100);
  {
    const BudgetShare first(budget, 40, 0);
    const BudgetShare second(budget, 60, 1);  // exactly what is left: no wait
    EXPECT_EQ(budget.Held(), 100u);
  }
  EXPECT_EQ(budget.Held(), 0u);
}

// The setting in megabytes, and otherwise half of what the process may use.
TEST(MemoryBudget, FollowsTheSetting) {
  ResetSettings(DefaultSet::Console);
  EXPECT_EQ(settings.advanced.memoryBudget, 0);
  const uint64_t automatic = ConfiguredMemoryBudget(0);
  EXPECT_GT(automatic, uint64_t{64} << 20);
  EXPECT_EQ(automatic, MemoryAvailableToProcess() / 2);
  EXPECT_EQ(DescribedRun().memoryBudget, automatic);
  settings.advanced.memoryBudget = 300;
  EXPECT_EQ(DescribedRun().memoryBudget, uint64_t{300} << 20);
  settings.advanced.memoryBudget = -5;
  EXPECT_EQ(DescribedRun().memoryBudget, automatic);
}

}  // namespace
