/*
 * Turns each failure reason into text the user reads, and maps the errno of a failed write onto a
 * reason. FailureText needs the MemoryNeed figures only for OverMemoryBudget. WriteFailure groups
 * errors the user resolves alike, so that a refused permission and a read-only file system both
 * read as an unwritable folder.
 */
#include "engine/failure_reason.h"

#include <cerrno>

namespace {

// Binary megabytes of 1,048,576 bytes, used for both figures.
constexpr uint64_t kMegabyte = uint64_t{1} << 20;

// The need rounded up and the budget down, so that the one always shows above the other.
std::string NeedText(MemoryNeed memory) {
  // Rounds up by adding one when any remainder is left: a need of 3 MiB plus one byte shows as 4,
  // while a budget one byte short of 4 MiB shows as 3.
  const uint64_t needed = memory.needed / kMegabyte + (memory.needed % kMegabyte != 0);
  return "needs about " + std::to_string(needed) + " MB, more than the memory budget of " +
         std::to_string(memory.budget / kMegabyte) + " MB";
}

}  // namespace

std::string FailureText(Failure failure, MemoryNeed memory) {
  switch (failure) {
    case Failure::None: return "";
    case Failure::Unreadable: return "the file cannot be read";
    case Failure::NotARegularFile: return "not a regular file";
    case Failure::NotABitmap: return "not a bitmap, or damaged";
    case Failure::OutOfMemory: return "not enough memory";
    case Failure::StageFailed: return "the image could not be converted";
    case Failure::TooLargeForFormat: return "too large for this format";
    case Failure::FolderNotWritable: return "cannot write to the output folder";
    case Failure::DiskFull: return "disk full";
    case Failure::FileSizeLimit: return "larger than the file size limit";
    case Failure::TargetProtected: return "the existing file may not be replaced";
    case Failure::ForeignLink: return "the output name is a link another user owns";
    case Failure::TargetNotAFile: return "the output name is not a regular file";
    case Failure::WouldReplaceSource: return "would replace one of the sources";
    case Failure::NameTaken: return "the output name is taken by the output of an earlier file";
    case Failure::OutputExists: return "the output already exists";
    case Failure::OutputUpToDate: return "the output is not older than its source";
    case Failure::WriteFailed: return "the file could not be written";
    case Failure::OverMemoryBudget: return NeedText(memory);
    case Failure::Stopped: return "stopped before its output was finished";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer.
  return "";
}

Failure WriteFailure(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return Failure::FolderNotWritable;
    case ENOSPC:
    case EDQUOT: return Failure::DiskFull;
    case EFBIG: return Failure::FileSizeLimit;
    // Running out of descriptors also counts as out of memory, as the OutOfMemory reason's own
    // comment describes.
    case ENOMEM:
    case EMFILE:
    case ENFILE: return Failure::OutOfMemory;
    default: return Failure::WriteFailed;
  }
}
