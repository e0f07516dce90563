/*
 * Finds wide byte-order marks at the start of text, and writes the code points that WideDecoder
 * produces as UTF-8.
 */
#include "batch/wide_decoder.h"

#include <cstring>

namespace {

struct Mark {
  const char* bytes;
  WideMark mark;
};

// UTF-32 LE before UTF-16 LE: its mark begins with the same two bytes.
constexpr Mark kWideMarks[] = {
    {"\xFF\xFE\x00\x00", {WideEncoding::Utf32Le, 4}},
    {"\x00\x00\xFE\xFF", {WideEncoding::Utf32Be, 4}},
    {"\xFF\xFE", {WideEncoding::Utf16Le, 2}},
    {"\xFE\xFF", {WideEncoding::Utf16Be, 2}},
};

}  // namespace

// Marks are tried in table order, and only one that fits wholly within size can match, so with
// only two bytes the four-byte marks are passed over.
std::optional<WideMark> FindWideMark(const uint8_t* data, size_t size) {
  for (const Mark& mark : kWideMarks)
    if (size >= mark.mark.length && std::memcmp(data, mark.bytes, mark.mark.length) == 0) return mark.mark;
  return std::nullopt;
}

// The code point's range picks a form of one to four bytes. For example, U+00E9 gives 0xC0|3 and
// 0x80|0x29, which are the bytes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
