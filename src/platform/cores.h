#pragma once
#include <cstddef>

// The number of cores this process may run on (its CPU affinity), at least 1.
int AvailableCores();

// How many more files this process may open before it reaches its limit (RLIMIT_NOFILE), counting
// the descriptors it holds now; a large number where the limit is unlimited or unknown.
size_t DescriptorsLeft();
