/*
 * An in-memory file over a caller's vector: Write grows the vector and copies at the position,
 * Read and Seek behave like fread and fseek, and length_ marks the file's end, which can lie below
 * the vector's size when the storage is reused.
 */
#include "platform/memory_file.h"

#include "platform/stop_request.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

bool MemoryFile::Write(const void* data, size_t length) {
  // An empty write succeeds even after a stop was asked.
  if (length == 0) return true;
  if (StopAsked()) {
    refused_ = true;
    return false;
  }
  const size_t end = position_ + length;
  if (end > storage_.size()) {
    try {
      // Reserving at least double keeps many small writes from reallocating each time; for
      // example, capacity 4096 and end 5000 reserve 8192.
      if (end > storage_.capacity()) storage_.reserve(std::max(end, 2 * storage_.capacity()));
      storage_.resize(end);
    } catch (const std::bad_alloc&) {
      refused_ = true;
      return false;
    }
  }
  // A seek past the end leaves a gap that must read back as zeros, as in a real file.
  if (position_ > length_) std::memset(storage_.data() + length_, 0, position_ - length_);
  std::memcpy(storage_.data() + position_, data, length);
  position_ = end;
  length_ = std::max(length_, end);
  return true;
}

size_t MemoryFile::Read(void* data, size_t size, size_t count) {
  if (size == 0 || position_ >= length_) return 0;
  // A trailing partial element is not copied: with 10 bytes left and size 4, 2 elements (8 bytes)
  // are read.
  const size_t whole = std::min(count, (length_ - position_) / size);
  std::memcpy(data, storage_.data() + position_, whole * size);
  position_ += whole * size;
  return whole;
}

bool MemoryFile::Seek(long offset, int origin) {
  const long base = origin == SEEK_SET   ? 0
                    : origin == SEEK_CUR ? static_cast<long>(position_)
                    : origin == SEEK_END ? static_cast<long>(length_)
                                         : -1;
  // An unknown origin gives base -1 and is refused, as is any position before the start.
  if (base < 0 || base + offset < 0) return false;
  position_ = static_cast<size_t>(base + offset);
  return true;
}
