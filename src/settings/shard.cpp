#include "settings/shard.h"

#include <charconv>

namespace {

// A whole decimal number and nothing else; none for signs, blanks, empty text or overflow.
std::optional<uint32_t> Decimal(std::string_view text) {
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<uint32_t> Variable(const EnvironmentLookup& lookup, const char* name) {
  const char* value = lookup(name);
  return value ? Decimal(value) : std::nullopt;
}

std::optional<Shard> Checked(uint32_t index, uint32_t count) {
  if (index < 1 || index > count) return std::nullopt;
  return Shard{index, count};
}

}  // namespace

std::optional<Shard> ParseShard(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<uint32_t> index = Decimal(text.substr(0, slash));
  const std::optional<uint32_t> count = Decimal(text.substr(slash + 1));
  return index && count ? Checked(*index, *count) : std::nullopt;
}

std::optional<Shard> ShardFromEnvironment(const EnvironmentLookup& lookup) {
  // A Slurm task whose variables are there but malformed is an error, never a Kubernetes pod.
  if (lookup("SLURM_ARRAY_TASK_ID")) {
    const std::optional<uint32_t> task = Variable(lookup, "SLURM_ARRAY_TASK_ID");
    const std::optional<uint32_t> count = Variable(lookup, "SLURM_ARRAY_TASK_COUNT");
    const std::optional<uint32_t> first =
        lookup("SLURM_ARRAY_TASK_MIN") ? Variable(lookup, "SLURM_ARRAY_TASK_MIN") : std::optional<uint32_t>(1);
    if (!task || !count || !first || *task < *first) return std::nullopt;
    return Checked(*task - *first + 1, *count);
  }
  const std::optional<uint32_t> pod = Variable(lookup, "JOB_COMPLETION_INDEX");
  const std::optional<uint32_t> count = Variable(lookup, "VANTOREL_SHARDS");
  if (!pod || !count) return std::nullopt;
  return Checked(*pod + 1, *count);
}

ShardStretch StretchOf(Shard shard, size_t files) {
  // Shard k starts at ⌊(k−1)·files/N⌋; 128-bit products keep that exact for any list length.
  const auto start = [&](uint32_t k) {
    return static_cast<size_t>(static_cast<unsigned __int128>(k - 1) * files / shard.count);
  };
  return {start(shard.index), start(shard.index + 1)};
}
