/*
 * Checks the parsers of the meminfo and cgroup texts on fixed strings, then checks
 * MemoryAvailableToProcess on the live system: it stays within physical memory, and a lowered data
 * limit brings it down to the smaller of the two.
 */
#include "platform/memory_limits.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <sstream>

namespace {

TEST(MemoryLimits, ReadsTheSystemsTexts) {
  EXPECT_EQ(MemTotalOf("MemTotal:       24683572 kB\nMemFree: 1 kB\n"), uint64_t{24683572} * 1024);
  EXPECT_EQ(MemTotalOf("MemFree: 1 kB\n"), std::nullopt);
  EXPECT_EQ(CgroupLimitOf("max\n"), std::nullopt);
  EXPECT_EQ(CgroupLimitOf("536870912\n"), uint64_t{536870912});
  EXPECT_EQ(CgroupLimitOf(""), std::nullopt);
  // Each row gives a /proc/self/cgroup text, whether the unified hierarchy is asked for, and the
  // expected path: the 0:: line when unified, the memory line otherwise, and nothing when that
  // line is absent.
  const struct {
    const char* text;
    bool unified;
    std::optional<std::string_view> path;
  } groups[] = {
      {"0::/user.slice/session-2.scope\n", true, "/user.slice/session-2.scope"},
      {"0::/\n", true, "/"},
      {"4:memory:/process_api/8be3\n0::/\n", false, "/process_api/8be3"},
      {"4:memory:/process_api/8be3\n", true, std::nullopt},
      {"5:devices:/x\n0::/y\n", false, std::nullopt},
  };
  for (const auto& g : groups) EXPECT_EQ(CgroupPathOf(g.text, g.unified), g.path) << g.text;
}

// The physical memory, read here on its own, bounds the answer, and so does a data limit set on
// this process.
TEST(MemoryLimits, TheTightestLimitWins) {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  uint64_t kilobytes = 0;
  meminfo >> key >> kilobytes;
  ASSERT_EQ(key, "MemTotal:");
  EXPECT_LE(MemoryAvailableToProcess(), kilobytes * 1024);
  EXPECT_GT(MemoryAvailableToProcess(), 0u);

  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_DATA, &saved), 0);
  // 700 MiB, that is 734003200 bytes; a soft limit cannot be set above a lower hard one, hence the
  // skip.
  const rlim_t tight = 700u << 20;
  if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < tight) GTEST_SKIP() << "the hard data limit is lower";
  struct rlimit lowered = saved;
  lowered.rlim_cur = tight;
  ASSERT_EQ(setrlimit(RLIMIT_DATA, &lowered), 0);
  const uint64_t limited = MemoryAvailableToProcess();
  // Restored before comparing, so a failed expectation does not leave the process limited.
  ASSERT_EQ(setrlimit(RLIMIT_DATA, &saved), 0);
  EXPECT_EQ(limited, std::min<uint64_t>(tight, kilobytes * 1024));
}

}  // namespace
