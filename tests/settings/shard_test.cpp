/*
 * Tests how a file list is split into shards and how a shard is chosen. StretchOf maps a one-based
 * index out of a count to a half-open range [first, last) of the files. ParseShard reads a "k/n"
 * text. ShardFromEnvironment reads a Slurm array task or a Kubernetes indexed job through a lookup
 * function, so no real environment is touched.
 */
#include "settings/shard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

TEST(Shard, TheStretchesOfAllShardsCoverEveryFileOnceInOrder) {
  for (size_t files : {0u, 1u, 2u, 7u, 100u, 101u, 1000003u})
    for (uint32_t count : {1u, 2u, 3u, 4u, 7u, 64u, 1000u}) {
      // Each stretch must start where the one before it ended and hold files / count files or one
      // more; 7 files in 3 shards give stretches of 2 or 3.
      size_t next = 0;
      for (uint32_t index = 1; index <= count; ++index) {
        const ShardStretch stretch = StretchOf({index, count}, files);
        EXPECT_EQ(stretch.first, next) << files << " " << index << "/" << count;
        EXPECT_LE(stretch.last - stretch.first, files / count + 1) << files << " " << index << "/" << count;
        EXPECT_GE(stretch.last - stretch.first, files / count) << files << " " << index << "/" << count;
        next = stretch.last;
      }
      // The last stretch must end at the file count, so together the stretches cover the list
      // exactly once.
      EXPECT_EQ(next, files) << files << " " << count;
    }
  // Lists longer than 32 bits split without overflow.
  const size_t huge = size_t{1} << 40;
  // Shard 3 of 4 begins after two quarters of the list, at 2^39.
  EXPECT_EQ(StretchOf({3, 4}, huge).first, huge / 2);
  EXPECT_EQ(StretchOf({4, 4}, huge).last, huge);
}

TEST(Shard, ParsesKOfN) {
  const struct {
    const char* text;
    uint32_t index, count;  // 0 when refused
  } cases[] = {
      {"1/1", 1, 1}, {"2/4", 2, 4},  {"4/4", 4, 4},  {"007/10", 7, 10}, {"0/4", 0, 0},           {"5/4", 0, 0},
      {"1/0", 0, 0}, {"-1/4", 0, 0}, {"+1/4", 0, 0}, {"1/4x", 0, 0},    {" 1/4", 0, 0},          {"1 /4", 0, 0},
      {"1", 0, 0},   {"/", 0, 0},    {"", 0, 0},     {"1/2/3", 0, 0},   {"1/99999999999", 0, 0},
  };
  // Only a bare k/n in decimal digits with 1 <= k <= n is taken, and leading zeros are allowed;
  // signs, blanks, trailing text, a third part or a count beyond 32 bits are refused.
  for (const auto& c : cases) {
    const std::optional<Shard> shard = ParseShard(c.text);
    ASSERT_EQ(shard.has_value(), c.index != 0) << c.text;
    if (shard) EXPECT_EQ(std::make_pair(shard->index, shard->count), std::make_pair(c.index, c.count)) << c.text;
  }
}

TEST(Shard, TakesTheShardFromASlurmArrayOrAKubernetesIndexedJob) {
  using Environment = std::map<std::string, std::string>;
  const struct {
    Environment environment;
    uint32_t index, count;  // 0 when there is no shard
  } cases[] = {
      {{{"SLURM_ARRAY_TASK_ID", "3"}, {"SLURM_ARRAY_TASK_COUNT", "8"}}, 3, 8},
      {{{"SLURM_ARRAY_TASK_ID", "3"}, {"SLURM_ARRAY_TASK_COUNT", "8"}, {"SLURM_ARRAY_TASK_MIN", "1"}}, 3, 8},
      {{{"SLURM_ARRAY_TASK_ID", "0"}, {"SLURM_ARRAY_TASK_COUNT", "4"}, {"SLURM_ARRAY_TASK_MIN", "0"}}, 1, 4},
      {{{"SLURM_ARRAY_TASK_ID", "13"}, {"SLURM_ARRAY_TASK_COUNT", "4"}, {"SLURM_ARRAY_TASK_MIN", "10"}}, 4, 4},
      {{{"SLURM_ARRAY_TASK_ID", "14"}, {"SLURM_ARRAY_TASK_COUNT", "4"}, {"SLURM_ARRAY_TASK_MIN", "10"}}, 0, 0},
      {{{"SLURM_ARRAY_TASK_ID", "0"}, {"SLURM_ARRAY_TASK_COUNT", "4"}}, 0, 0},
      {{{"SLURM_ARRAY_TASK_ID", "2"}}, 0, 0},
      {{{"SLURM_ARRAY_TASK_ID", "2"}, {"SLURM_ARRAY_TASK_COUNT", "4"}, {"SLURM_ARRAY_TASK_MIN", "x"}}, 0, 0},
      {{{"JOB_COMPLETION_INDEX", "0"}, {"VANTOREL_SHARDS", "5"}}, 1, 5},
      // A malformed Slurm task is no shard, whatever Kubernetes says.
      {{{"SLURM_ARRAY_TASK_ID", "x"}, {"JOB_COMPLETION_INDEX", "0"}, {"VANTOREL_SHARDS", "5"}}, 0, 0},
      {{{"JOB_COMPLETION_INDEX", "4"}, {"VANTOREL_SHARDS", "5"}}, 5, 5},
      {{{"JOB_COMPLETION_INDEX", "5"}, {"VANTOREL_SHARDS", "5"}}, 0, 0},
      {{{"JOB_COMPLETION_INDEX", "1"}}, 0, 0},
      {{{"JOB_COMPLETION_INDEX", "4294967295"}, {"VANTOREL_SHARDS", "5"}}, 0, 0},
      {{}, 0, 0},
  };
  // Slurm ids become one-based by subtracting SLURM_ARRAY_TASK_MIN, which counts as 1 when absent:
  // id 13 with minimum 10 is shard 4 of 4, and 14 lies past the count. Kubernetes completion
  // indexes start at 0, so index 0 with VANTOREL_SHARDS 5 is shard 1 of 5.
  for (const auto& c : cases) {
    std::string described;
    // Lists the case's variables for the failure messages.
    for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
    // The lookup answers from the case's map and gives null for a missing name, as getenv does.
    const std::optional<Shard> shard = ShardFromEnvironment([&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    ASSERT_EQ(shard.has_value(), c.index != 0) << described;
    if (shard) EXPECT_EQ(std::make_pair(shard->index, shard->count), std::make_pair(c.index, c.count)) << described;
  }
}
