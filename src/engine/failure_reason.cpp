#include "engine/failure_reason.h"

#include <cerrno>

std::string_view FailureText(Failure failure) {
  switch (failure) {
    case Failure::None: return "";
    case Failure::Unreadable: return "the file cannot be read";
    case Failure::NotABitmap: return "not a bitmap, or damaged";
    case Failure::OutOfMemory: return "not enough memory";
    case Failure::StageFailed: return "the image could not be converted";
    case Failure::TooLargeForFormat: return "too large for this format";
    case Failure::FolderNotWritable: return "cannot write to the output folder";
    case Failure::DiskFull: return "disk full";
    case Failure::FileSizeLimit: return "larger than the file size limit";
    case Failure::TargetProtected: return "the existing file may not be replaced";
    case Failure::WouldReplaceSource: return "would replace one of the sources";
    case Failure::WriteFailed: return "the file could not be written";
  }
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
    case ENOMEM:
    case EMFILE:
    case ENFILE: return Failure::OutOfMemory;
    default: return Failure::WriteFailed;
  }
}
