/*
 * One memfd, reached through a fixed /proc/self/fd path, rewritten by each Hold.
 */
#include "memory_path.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

MemoryPath::MemoryPath() : fd_(memfd_create("fuzz-input", 0)), path_("/proc/self/fd/" + std::to_string(fd_)) {
  if (fd_ < 0) std::abort();
}

MemoryPath::~MemoryPath() { close(fd_); }

const std::string& MemoryPath::Hold(const uint8_t* data, size_t size) {
  // Truncating first stops a shorter input from keeping the previous input's tail.
  if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  return path_;
}
