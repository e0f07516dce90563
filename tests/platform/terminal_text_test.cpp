#include "platform/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
  std::string text;
  std::string shown;
};

}  // namespace

TEST(TerminalSafe, ControlCharactersAndStrayBytesBecomeEscapes) {
  const EscapeCase cases[] = {
      {"\x1b[2Jclear.bmp", "\\x1b[2Jclear.bmp"},               // clear screen
      {"\x1b]0;owned\x07.bmp", "\\x1b]0;owned\\a.bmp"},        // window title
      {"\x1b[31mred\x1b[0m.bmp", "\\x1b[31mred\\x1b[0m.bmp"},  // colour
      {"ok.bmp\rgone.bmp", "ok.bmp\\rgone.bmp"},               // overwrites the line
      {"a\nb\tc\b\v\f", "a\\nb\\tc\\b\\v\\f"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"\x01\x1f", "\\x01\\x1f"},
      {"csi\xc2\x9b"
       "2J",
       "csi\\u009b2J"},  // U+009B as valid UTF-8
      {"nel\xc2\x85", "nel\\u0085"},
      {"bare\x9b"
       "2J",
       "bare\\x9b2J"},                               // the same control as a lone byte
      {"cut\xc3", "cut\\xc3"},                       // a sequence cut off at the end
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
      {"\xe2\x82"
       "x",
       "\\xe2\\x82x"},  // a lead byte without its tail
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.shown) << c.shown;
}

TEST(TerminalSafe, PrintableTextStaysAsItIs) {
  for (const std::string text : {"", "plain name.bmp", "café Ünïcode ß.bmp", "\xc2\xa0nbsp and \xc2\xa9", "日本語.png",
                                 "emoji \xf0\x9f\x98\x80.bmp", "back\\slash \\x1b.bmp", "/home/user/Pictures/x y.bmp",
                                 "~!@#$%^&*()_+{}|:\"<>?`-=[];',./"})
    EXPECT_EQ(TerminalSafe(text), text) << text;
}
