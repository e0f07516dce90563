#pragma once
// What a conversion came to: the files written, how large their sources and outputs are, and the files
// that failed with the reason of each. The worker fills it as it goes; each front end words it.
#include <cstdint>
#include <string>
#include <vector>

// A file the conversion could not write, and why, in words.
struct FailedFile {
  std::string path;
  std::string reason;
};

struct ConversionSummary {
  int32_t converted = 0;
  int32_t skipped = 0;             // left unconverted because their outputs exist and are kept
  uint64_t sourceBytes = 0;        // of the files converted, as they were read
  uint64_t outputBytes = 0;        // of their outputs, as written
  std::vector<FailedFile> failed;  // in input order
};
