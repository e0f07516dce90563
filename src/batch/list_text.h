#pragma once
// The lines of a list file as UTF-8 texts, whatever encoding its byte-order mark announces, read as a
// stream: what a list costs in memory is one line, however long the file or its lines are.
#include "batch/wide_decoder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Without a mark, or after a UTF-8 one, the bytes are taken as they are (file names on this system
// are bytes). After a UTF-16 or UTF-32 mark, either byte order, the text is decoded and re-encoded as
// UTF-8. Lines end at CR LF, LF or CR, also where a line end falls between two pieces fed.
//
// Each line is handed on with spaces trimmed at both ends. A line that cannot stand for a path is
// handed on as std::nullopt, so that the reader skips it and goes on: one with a NUL byte or a broken
// UTF-16 or UTF-32 sequence, and one whose trimmed text is longer than kLongestListLine, which is
// never kept whole.
class ListLineReader {
public:
  // The view lives until the handler returns.
  using LineHandler = std::function<void(std::optional<std::string_view> line)>;
  explicit ListLineReader(LineHandler onLine) : onLine_(std::move(onLine)) {}

  // The next bytes of the file, in pieces of any size.
  void Feed(const uint8_t* data, size_t size);
  // After the last piece: hands on a last line that has no line end.
  void Finish();

private:
  void TakeHead();
  void PutCodePoint(char32_t c);
  void PutChar(char c);
  void Keep(size_t count, char c);
  void EndLine();

  LineHandler onLine_;
  // The first bytes, until they tell whether a mark begins the file.
  uint8_t head_[4] = {};
  size_t headSize_ = 0;
  bool headTaken_ = false;
  std::optional<WideDecoder> wide_;  // after a UTF-16 or UTF-32 mark
  // The line so far: leading spaces are dropped as they come, later ones only counted until
  // something other than a line end follows them.
  std::string line_;
  size_t spaces_ = 0;
  bool started_ = false;   // a character other than a line end came
  bool spoiled_ = false;   // a NUL or broken sequence came
  bool overlong_ = false;  // the text outgrew kLongestListLine
  bool lastWasCr_ = false;
};

// The longest path the system takes, NUL excluded: a longer list line names nothing.
extern const size_t kLongestListLine;

// Text that begins with a UTF-16 or UTF-32 byte-order mark, either byte order, as UTF-8 without the
// mark; a broken sequence becomes a NUL character. Nothing when the text begins with no such mark.
std::optional<std::string> WideTextAsUtf8(const uint8_t* data, size_t size);
