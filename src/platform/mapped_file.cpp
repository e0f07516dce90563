#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ReadAll(int fd, uint8_t* into, size_t size) {
  while (size > 0) {
    const ssize_t n = read(fd, into, size);
    if (n <= 0) return false;
    into += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// Opened without waiting: a pipe put where a file was expected would hold the open until someone
// wrote to it. Only a regular file is read.
MappedFile::MappedFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
  struct stat st {};
  if (!fd_.Valid() || fstat(fd_.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return;
  size_ = static_cast<size_t>(st.st_size);
  modified_ = st.st_mtim;
  void* map = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_.Get(), 0);
  if (map != MAP_FAILED) {
    guard_ = std::make_unique<MappingGuard>(map, size_);
    if (guard_->Active()) {
      data_ = static_cast<const uint8_t*>(map);
      return;
    }
    // Unguarded, a file shortened while it is read would end the process: it is read instead.
    guard_.reset();
    munmap(map, size_);
  }
  copy_.resize(size_);
  if (ReadAll(fd_.Get(), copy_.data(), size_)) data_ = copy_.data();
}

MappedFile::~MappedFile() {
  if (!guard_) return;
  guard_.reset();  // first: a guarded range is always one of ours
  munmap(const_cast<uint8_t*>(data_), size_);
}

bool MappedFile::Intact() const {
  struct stat st {};
  return Ok() && !(guard_ && guard_->Damaged()) && fstat(fd_.Get(), &st) == 0 &&
         static_cast<size_t>(st.st_size) == size_ && st.st_mtim.tv_sec == modified_.tv_sec &&
         st.st_mtim.tv_nsec == modified_.tv_nsec;
}
