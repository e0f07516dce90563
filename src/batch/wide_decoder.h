#pragma once
// UTF-16 and UTF-32 text, either byte order, as code points, fed one byte at a time so that a
// character split between two pieces of a file is read whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

enum class WideEncoding : uint8_t { Utf16Le, Utf16Be, Utf32Le, Utf32Be };

struct WideMark {
  WideEncoding encoding;
  size_t length;  // of the mark, in bytes
};

// The UTF-16 or UTF-32 byte-order mark that `data` begins with, if any.
std::optional<WideMark> FindWideMark(const uint8_t* data, size_t size);

// `c` appended to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// A broken sequence gives the code point 0, which spoils only its line: a lone high surrogate
// spoils only itself, and the unit after it, perhaps a line end, is read on its own. A trailing
// incomplete unit is dropped.
class WideDecoder {
public:
  explicit WideDecoder(WideEncoding encoding)
      : width_(encoding == WideEncoding::Utf16Le || encoding == WideEncoding::Utf16Be ? 2 : 4),
        little_(encoding == WideEncoding::Utf16Le || encoding == WideEncoding::Utf32Le) {}

  // Hands `sink` every code point the byte completes.
  template <class Sink>
  void Put(uint8_t byte, Sink&& sink) {
    unit_ = little_ ? unit_ | uint32_t{byte} << (8 * filled_) : unit_ << 8 | byte;
    if (++filled_ < width_) return;
    const uint32_t unit = unit_;
    unit_ = 0;
    filled_ = 0;
    if (width_ == 4) return sink(unit <= 0x10FFFF && (unit < 0xD800 || unit > 0xDFFF) ? char32_t{unit} : 0);
    if (highSurrogate_ != 0) {
      const uint32_t high = highSurrogate_;
      highSurrogate_ = 0;
      if (unit >= 0xDC00 && unit <= 0xDFFF) return sink(char32_t{0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00)});
      sink(char32_t{0});
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) highSurrogate_ = unit;
    else sink(unit >= 0xDC00 && unit <= 0xDFFF ? char32_t{0} : char32_t{unit});
  }

  // At the end of the text: a high surrogate still waiting for its low half is broken.
  template <class Sink>
  void Finish(Sink&& sink) {
    if (highSurrogate_ != 0) sink(char32_t{0});
    highSurrogate_ = 0;
  }

private:
  size_t width_;
  bool little_;
  uint32_t unit_ = 0;
  size_t filled_ = 0;
  uint32_t highSurrogate_ = 0;  // waiting for its low half
};
