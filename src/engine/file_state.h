#pragma once
// What the conversion of one file knows about that file: its paths, its numbers and what the stages
// find out on the way (the run's settings stay in the job). Each file of a run has its own, so that
// several files can be converted at once.
#include "engine/failure_reason.h"

#include <cstdint>
#include <string>

struct FileState {
  std::string sourcePath;
  std::string relativeSubfolder;  // below the input root, ending in "/", or empty
  uint64_t sourceBytes = 0;       // the size of the source as it was read
  int64_t sequenceNumber = 0;     // the "%n%" token
  int32_t randomNumber = 0;       // 1..99999, the "%rnd%" token
  int32_t sourceBitDepth = 0;
  int32_t outputBitDepth = 0;  // the run's depth; 0 until resolved from the source when automatic
  int32_t width = 0;           // size of the image as written
  int32_t height = 0;
  std::string targetPath;           // empty until the output is named
  Failure failure = Failure::None;  // why no output was made
  MemoryNeed memory;                // what it needed and was allowed, when refused for memory
};
