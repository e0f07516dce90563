#pragma once
// How much memory this process may use, from what the system and its limits say.
#include <cstdint>
#include <optional>
#include <string_view>

// The least of the physical memory (MemTotal), the memory limit of the process's control group and
// of every group above it (cgroup v2 memory.max, or v1 memory.limit_in_bytes), and its address-space
// and data limits (RLIMIT_AS, RLIMIT_DATA); whichever of them is unknown or unlimited is left out.
// 0 when none is known.
uint64_t MemoryAvailableToProcess();

// The pieces, for the tests: MemTotal in bytes from the text of /proc/meminfo; a limit file's value
// in bytes ("max" is no limit); the control group's path in the unified (v2) or the memory
// controller's (v1) hierarchy from the text of /proc/self/cgroup.
std::optional<uint64_t> MemTotalOf(std::string_view meminfo);
std::optional<uint64_t> CgroupLimitOf(std::string_view limitFile);
std::optional<std::string_view> CgroupPathOf(std::string_view selfCgroup, bool unified);
