#pragma once
// Why a file was not converted, in words the user can act on: the console's debug lines and the
// window's list of failed files show the same text.
#include <cstdint>
#include <string>

enum class Failure {
  None,
  Unreadable,          // the source cannot be opened or read
  NotARegularFile,     // the source is a pipe, socket, device or folder
  NotABitmap,          // read, but not a bitmap this program decodes, or damaged
  OutOfMemory,         // memory, descriptors or threads ran out
  StageFailed,         // a step of the conversion gave no image
  TooLargeForFormat,   // wider or taller than the output format holds
  FolderNotWritable,   // no file may be made in the output folder
  DiskFull,            // the file system or the user's quota is full
  FileSizeLimit,       // larger than the process may write (ulimit -f)
  TargetProtected,     // the existing target may not be written by this user
  ForeignLink,         // the output name, or a folder on the way to it, is a link another user owns
  TargetNotAFile,      // the output name is taken by a pipe, socket, device or folder
  WouldReplaceSource,  // the target is another source of the run, or its own when the run spares its sources
  NameTaken,           // an earlier file of the run has that output name
  OutputExists,        // not converted: the output is there and the run keeps existing outputs
  OutputUpToDate,      // not converted: the output is there and not older than its source
  WriteFailed,         // any other failure of the write
  OverMemoryBudget,    // the file alone would need more memory than the budget allows
  Stopped,             // the run was stopped before the file's output was finished
};

// The figures a file refused for memory is refused with, in bytes.
struct MemoryNeed {
  uint64_t needed = 0;
  uint64_t budget = 0;
};

std::string FailureText(Failure failure, MemoryNeed memory = {});

// True for the reasons that leave an existing output as it is: the file counts as skipped, not failed.
inline bool KeepsExistingOutput(Failure failure) {
  return failure == Failure::OutputExists || failure == Failure::OutputUpToDate;
}

// The failure of a write that ended with `error` (an errno value).
Failure WriteFailure(int error);
