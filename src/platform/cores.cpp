#include "platform/cores.h"

#include "platform/folder_entries.h"

#include <sched.h>
#include <sys/resource.h>

int AvailableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? count : 1;
}

size_t DescriptorsLeft() {
  constexpr size_t kPlenty = size_t{1} << 20;
  struct rlimit limit {};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kPlenty;
  // Each entry of /proc/self/fd is an open descriptor, and the listing itself holds one more.
  const size_t open = SortedFolderEntries("/proc/self/fd/").size() + 1;
  return limit.rlim_cur > open ? static_cast<size_t>(limit.rlim_cur) - open : 0;
}
