#pragma once
// A file mapped into memory raises SIGBUS when a page is read that lies past the file's end, which
// is what every page beyond the new end becomes when another program shortens the file while it is
// read. Under a guard, such a read gives zeros instead, from the faulting page to the end of the
// range, and the guard notes the damage; reads outside every guarded range meet SIGBUS as before.
//
// The ranges are kept in a fixed table of atomics that the signal handler reads without locks, so
// that any number of threads may guard and read files at once.
#include <atomic>
#include <cstddef>

class MappingGuard {
public:
  // Guards the mapping of `length` bytes at `start` (a page boundary, as mmap returns it). When
  // every slot of the table is taken, or no handler could be installed, the guard is not Active.
  MappingGuard(const void* start, size_t length);
  ~MappingGuard();  // before the range is unmapped
  MappingGuard(const MappingGuard&) = delete;
  MappingGuard& operator=(const MappingGuard&) = delete;

  bool Active() const { return slot_ != nullptr; }
  // True once a read of the range met a page past the end of its file.
  bool Damaged() const;

  struct Slot;

private:
  Slot* slot_ = nullptr;
};
