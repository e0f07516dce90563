#pragma once
// The part of its input a run converts. Runs on several machines split one input into N shards: each
// collects the whole input as a run on one machine does, then converts only its own contiguous
// stretch of it, so that shards 1..N together convert every file exactly once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

struct Shard {
  uint32_t index = 1;  // from 1
  uint32_t count = 1;  // one shard: the whole input
  bool Whole() const { return count == 1; }
};

// "K/N" with 1 ≤ K ≤ N, in decimal; none for anything else.
std::optional<Shard> ParseShard(std::string_view text);

// The shard a job scheduler gives this process through its environment: a Slurm job array's task
// (SLURM_ARRAY_TASK_ID of SLURM_ARRAY_TASK_COUNT, counted from SLURM_ARRAY_TASK_MIN, 1 when unset), or
// a Kubernetes Indexed Job's pod (JOB_COMPLETION_INDEX, counted from 0, of VANTOREL_SHARDS, since
// Kubernetes tells a pod no count). None when neither is there whole and in range, and when a Slurm
// task's variables are there but malformed: then the Kubernetes ones are not looked at.
using EnvironmentLookup = std::function<const char*(const char* name)>;
std::optional<Shard> ShardFromEnvironment(const EnvironmentLookup& lookup);

// The positions [first, last) of `shard` among `files` entries: the stretches of all shards follow
// one another in order, cover every entry once and differ in length by at most one.
struct ShardStretch {
  size_t first = 0;
  size_t last = 0;
};
ShardStretch StretchOf(Shard shard, size_t files);
