// A list file's bytes as lines: no mark, UTF-8, UTF-16 and UTF-32 marks in both byte orders.
#include "batch/list_text.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ListTextLines(data, size);
  return 0;
}
