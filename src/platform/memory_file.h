#pragma once
// A file that an encoder writes into memory. Libraries that want a file handle (FreeImage, DevIL,
// jxrlib, OpenJPEG) write here, and the finished bytes reach the disk in one write whose every
// failure is seen (WriteWholeFile): DevIL reports success after a short write, and jxrlib and
// OpenJPEG never look at the close of their files, where a full disk may show.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class MemoryFile {
public:
  // Starts an empty file in `storage`, which may be a buffer reused from an earlier file: its bytes
  // are overwritten as the file grows, so that pages already touched are not touched again.
  explicit MemoryFile(std::vector<uint8_t>& storage) : storage_(storage) {}
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Writes at the current position, growing the file as needed; false when memory ran out or the
  // work was asked to stop (StopAsked), which the file then remembers: an encoder stops at its next
  // write, and one that ignores the failure still leaves a file known to be incomplete.
  bool Write(const void* data, size_t length);
  // Reads whole elements from the current position, as fread does; the number of elements read.
  size_t Read(void* data, size_t size, size_t count);
  // Moves the position as fseek does (SEEK_SET, SEEK_CUR, SEEK_END); past the end is allowed, and
  // the gap reads as zeros once something is written beyond it.
  bool Seek(long offset, int origin);
  size_t Tell() const { return position_; }
  bool AtEnd() const { return position_ >= length_; }

  // A write was refused: the bytes are not the whole file.
  bool Incomplete() const { return refused_; }
  std::span<const uint8_t> Bytes() const { return {storage_.data(), length_}; }

private:
  std::vector<uint8_t>& storage_;
  size_t length_ = 0;
  size_t position_ = 0;
  bool refused_ = false;
};
