#include "platform/terminal_text.h"

#include <cstdint>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHex(std::string& out, std::string_view prefix, unsigned value, int digits) {
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xf];
}

// The short spelling of a C0 control where C has one, else 0.
char ShortEscape(unsigned char byte) {
  switch (byte) {
    case '\a': return 'a';
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\v': return 'v';
    case '\f': return 'f';
    case '\r': return 'r';
    default: return 0;
  }
}

// The length of the valid UTF-8 sequence of two or more bytes at the start of `text`, with its code
// point; 0 when the bytes there are not one (a stray continuation byte, a cut-off sequence, an
// overlong form, a surrogate or a value above U+10FFFF).
size_t SequenceLength(std::string_view text, uint32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = 0;
  uint32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, lowest = 0x80, codePoint = lead & 0x1Fu;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, lowest = 0x800, codePoint = lead & 0x0Fu;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, lowest = 0x10000, codePoint = lead & 0x07u;
  else return 0;
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = codePoint << 6 | (next & 0x3Fu);
  }
  if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte >= 0x20 && byte < 0x7F) {
      // A backslash stays as it is, although it makes "\x1b" in the output ambiguous: names with
      // backslashes are rare and harmless on a terminal, and scripts already read them unchanged.
      out += text[0];
      text.remove_prefix(1);
      continue;
    }
    if (byte < 0x80) {
      if (const char name = ShortEscape(byte)) (out += '\\') += name;
      else AppendHex(out, "\\x", byte, 2);
      text.remove_prefix(1);
      continue;
    }
    uint32_t codePoint = 0;
    const size_t length = SequenceLength(text, codePoint);
    if (length == 0) {
      AppendHex(out, "\\x", byte, 2);
      text.remove_prefix(1);
    } else {
      // C1 controls: many terminals take U+009B as the start of a control sequence, as they take ESC [.
      if (codePoint <= 0x9F) AppendHex(out, "\\u", codePoint, 4);
      else out += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  return out;
}
