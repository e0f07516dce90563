#pragma once
// Why a file was not converted, in words the user can act on: the console's debug lines and the
// window's list of failed files show the same text.
#include <cstdint>
#include <string>

enum class Failure {
  None,
  Unreadable,          // the source cannot be opened or read
  NotABitmap,          // read, but not a bitmap this program decodes, or damaged
  OutOfMemory,         // memory, descriptors or threads ran out
  StageFailed,         // a step of the conversion gave no image
  TooLargeForFormat,   // wider or taller than the output format holds
  FolderNotWritable,   // no file may be made in the output folder
  DiskFull,            // the file system or the user's quota is full
  FileSizeLimit,       // larger than the process may write (ulimit -f)
  TargetProtected,     // the existing target may not be written by this user
  WouldReplaceSource,  // the target is one of the run's sources, and replacing them was not allowed
  WriteFailed,         // any other failure of the write
  OverMemoryBudget,    // the file alone would need more memory than the budget allows
};

// The figures a file refused for memory is refused with, in bytes.
struct MemoryNeed {
  uint64_t needed = 0;
  uint64_t budget = 0;
};

std::string FailureText(Failure failure, MemoryNeed memory = {});

// The failure of a write that ended with `error` (an errno value).
Failure WriteFailure(int error);
