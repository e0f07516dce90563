// A list file's bytes as lines: no mark, UTF-8, UTF-16 and UTF-32 marks in both byte orders. The
// reader takes the file in pieces as it is read; fed whole and fed in pieces of varying size it must
// hand on the same lines, each one a possible path.
#include "batch/list_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Lines as texts; a skipped line as one that no real line can be (a line never holds a line feed).
std::vector<std::string> Lines(const uint8_t* data, size_t size, bool inPieces) {
  std::vector<std::string> lines;
  ListLineReader reader([&lines](std::optional<std::string_view> line) {
    if (line && (line->size() > kLongestListLine || line->starts_with(' ') || line->ends_with(' ') ||
                 line->find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos))
      std::abort();
    lines.push_back(line ? std::string(*line) : "\n");
  });
  // The piece sizes, 1 to 8 bytes, follow the input's own bytes.
  for (size_t at = 0, step = 0; at < size; ++step) {
    const size_t piece = inPieces ? std::min<size_t>(1 + data[step % size] % 8, size - at) : size;
    reader.Feed(data + at, piece);
    at += piece;
  }
  reader.Finish();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (Lines(data, size, false) != Lines(data, size, true)) std::abort();
  WideTextAsUtf8(data, size);
  return 0;
}
