/*
 * Finds a memory ceiling by reading /proc and cgroup files and asking getrlimit, then keeping the
 * smallest limit found. The parsers take text, so they can be given sample file contents.
 * CgroupLimit ties them to the real files and walks each group's path upward.
 */
#include "platform/memory_limits.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path);
  // A missing or unreadable file gives an empty string, which the parsers turn into no value.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<uint64_t> Number(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Leading digits are enough, so a trailing newline or " kB" is left unread. A text with no
  // digits, or a value past 64 bits, gives no value.
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

std::optional<uint64_t> Rlimit(int resource) {
  struct rlimit limit {};
  // An unlimited soft limit is left out rather than taken as a huge number.
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<uint64_t>(limit.rlim_cur);
}

// The tightest limit from the process's own group up to the root of each hierarchy. Inside a
// container the group's path may not exist under the mount; its root there is the group itself.
std::optional<uint64_t> CgroupLimit() {
  const std::string self = ReadSmallFile("/proc/self/cgroup");
  struct Hierarchy {
    bool unified;
    const char* mount;
    const char* limitFile;
  };
  std::optional<uint64_t> least;
  for (const Hierarchy& h : {Hierarchy{true, "/sys/fs/cgroup", "/memory.max"},
                             Hierarchy{false, "/sys/fs/cgroup/memory", "/memory.limit_in_bytes"}}) {
    const std::optional<std::string_view> path = CgroupPathOf(self, h.unified);
    if (!path) continue;
    // Each pass cuts the last component: "/a/b" reads /a/b, then /a, then the empty group (the
    // mount's own root file), and then stops.
    for (std::string group(*path);; group.erase(group.rfind('/'))) {
      const std::optional<uint64_t> limit = CgroupLimitOf(ReadSmallFile(h.mount + group + h.limitFile));
      // The first limit found seeds least through value_or; later limits can only lower it.
      if (limit) least = std::min(least.value_or(*limit), *limit);
      if (group.empty()) break;
    }
  }
  return least;
}

}  // namespace

std::optional<uint64_t> MemTotalOf(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemTotal:";
  const size_t at = meminfo.find(kKey);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = meminfo.substr(at + kKey.size());
  // Skips the padding spaces. If only spaces remain, the view becomes empty and Number gives no
  // value.
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  const std::optional<uint64_t> kilobytes = Number(rest);
  // The kB figure times 1024 must fit in 64 bits: "MemTotal: 16384 kB" gives 16777216 bytes.
  if (!kilobytes || *kilobytes > UINT64_MAX / 1024) return std::nullopt;
  return *kilobytes * 1024;
}

std::optional<uint64_t> CgroupLimitOf(std::string_view limitFile) {
  return limitFile.starts_with("max") ? std::nullopt : Number(limitFile);
}

std::optional<std::string_view> CgroupPathOf(std::string_view selfCgroup, bool unified) {
  // Lines are "id:controllers:/path": the unified hierarchy's is "0::/path", v1 memory's "N:memory:/path".
  for (size_t from = 0; from < selfCgroup.size();) {
    const size_t end = std::min(selfCgroup.find('\n', from), selfCgroup.size());
    const std::string_view line = selfCgroup.substr(from, end - from);
    from = end + 1;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view rest = line.substr(colon + 1);
    const std::string_view controllers = unified ? "" : "memory";
    // For v2, the text after the first colon must begin ":/" on a line that starts with "0::". For
    // v1, it must begin "memory:/" on any other line, so "4:memory:/x" yields "/x".
    if (rest.starts_with(controllers) && rest.substr(controllers.size()).starts_with(":/") &&
        (unified == line.starts_with("0::")))
      return rest.substr(controllers.size() + 1);
  }
  return std::nullopt;
}

uint64_t MemoryAvailableToProcess() {
  std::optional<uint64_t> least;
  for (const std::optional<uint64_t> limit :
       {MemTotalOf(ReadSmallFile("/proc/meminfo")), CgroupLimit(), Rlimit(RLIMIT_AS), Rlimit(RLIMIT_DATA)})
    if (limit) least = std::min(least.value_or(*limit), *limit);
  return least.value_or(0);
}
