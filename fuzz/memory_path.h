#pragma once
// The readers of configuration files and profiles take a path. A fuzz input is handed to them as an
// in-memory file (memfd) reached through /proc/self/fd, so that no disk write slows each run.
#include <cstddef>
#include <cstdint>
#include <string>

class MemoryPath {
public:
  MemoryPath();
  ~MemoryPath();
  MemoryPath(const MemoryPath&) = delete;
  MemoryPath& operator=(const MemoryPath&) = delete;
  // Replaces the file's bytes; returns its path.
  const std::string& Hold(const uint8_t* data, size_t size);

private:
  int fd_;
  std::string path_;
};
