// The command line: words separated by NUL bytes, as argv gives them, through every option's
// parser. Run in an empty folder, so that a relative --profile finds nothing.
#include "cli/command_line.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In TMPDIR, which scripts/fuzz.sh points into the build folder and empties after the run.
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantorel-cli-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) words.emplace_back();
    else words.back() += static_cast<char>(data[i]);
  }
  // A profile read from a device or the process's own files could block or read without end;
  // the reader's handling of such streams is not what this target explores.
  for (const std::string& word : words)
    if (word.find("/dev/") != std::string::npos || word.find("/proc/") != std::string::npos) return 0;
  CommandLine(words).Apply();
  return 0;
}
