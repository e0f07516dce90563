#pragma once
// A whole file, read-only, as bytes in memory: mapped where the system allows (pages are read when
// touched), else read. The file stays open for readers that want it as a file.
//
// Another program may shorten or rewrite the file while it is read. Reading a mapped file then never
// crashes: the pages past its new end read as zeros (see mapping_guard.h). A reader checks Intact()
// after reading and treats a changed file as one it could not read.
#include "platform/mapping_guard.h"
#include "platform/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class MappedFile {
public:
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // False for a missing, unreadable or empty file, or one that is not a regular file.
  bool Ok() const { return data_ != nullptr; }
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }
  int Descriptor() const { return fd_.Get(); }

  // True while the file still has the size and modification time it had when it was opened and no
  // read of the mapping went past its end: what was read is the file as it was.
  bool Intact() const;

private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  timespec modified_{};
  UniqueFd fd_;
  std::unique_ptr<MappingGuard> guard_;  // exactly while mapped
  std::vector<uint8_t> copy_;            // when mapping is not possible or cannot be guarded
};
