#pragma once
// A file that lives only in memory (a memfd): it has no name in any folder and is gone with its
// owner. Encoders that write a whole file at a path write into it through its /proc path, so that
// the bytes a conversion would write can be had without anything reaching a disk.
#include "platform/unique_fd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AnonymousFile {
public:
  AnonymousFile();
  AnonymousFile(const AnonymousFile&) = delete;
  AnonymousFile& operator=(const AnonymousFile&) = delete;

  // False when the system made no such file, or offers no /proc path to reach it by (a chroot, a
  // minimal container).
  bool Ok() const { return !path_.empty(); }
  // "/proc/self/fd/…": opening it (even with truncation) opens this file.
  const std::string& Path() const { return path_; }
  // The whole file as it is now; nothing when it cannot be read.
  std::optional<std::vector<uint8_t>> Bytes() const;

private:
  UniqueFd fd_;
  std::string path_;
};
