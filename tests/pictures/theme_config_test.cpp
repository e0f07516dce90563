/*
 * Table-driven cases for ThemeConfigValue, which looks up one key inside one bracketed group of a
 * theme's configuration text. Each ConfigCase carries a label, the text, the group, the key and
 * the expected value. The single parameterised test compares the result and prints the label when
 * it fails. Together the cases fix the parsing rules: group and key ignore case, lines must end in
 * CRLF, a key matches as a line's start, a value stops at the next equals sign, a group stops at
 * the next bracket, and only the first matching header counts.
 */
#include "pictures/themes.h"

#include <gtest/gtest.h>

namespace {

// An expected value of "" stands for both a missing entry and an empty one; the cases do not tell
// those two apart.
struct ConfigCase {
  const char* what;
  const char* text;
  const char* group;
  const char* key;
  const char* value;
};

class ThemeConfigValueTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ThemeConfigValueTest, FindsTheValue) {
  const ConfigCase& c = GetParam();
  EXPECT_EQ(ThemeConfigValue(c.text, c.group, c.key), c.value) << c.what;
}

// Three groups with one entry each, all CRLF-terminated. The cases use it to show that a key is
// found only inside its own group.
constexpr const char* kSample =
    "[Theme]\r\nName = Sample\r\n[Buttons]\r\nConvert = big_convert.png\r\n[Icons]\r\nNew = page.png\r\n";

// Two cases need a trace. In "NewFolder = a.png" the line starts with "New", so it wins over the
// later exact line. In "=\t page.png \t" spaces are trimmed first, where there are none at either
// edge, then tabs. That leaves " page.png " with its inner spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeConfigValueTest,
    ::testing::Values(
        ConfigCase{"display name", kSample, "Theme", "Name", "Sample"},
        ConfigCase{"button entry", kSample, "Buttons", "Convert", "big_convert.png"},
        ConfigCase{"icon entry", kSample, "Icons", "New", "page.png"},
        ConfigCase{"a key of an earlier group", kSample, "Icons", "Convert", ""},
        ConfigCase{"a key of a later group", kSample, "Buttons", "New", ""},
        ConfigCase{"a missing group", kSample, "Extra", "New", ""},
        ConfigCase{"group and key in another case", "[icons]\r\nnew = page.png\r\n", "Icons", "New", "page.png"},
        ConfigCase{"searched in upper case", "[Icons]\r\nNew = Page.PNG\r\n", "ICONS", "NEW", "Page.PNG"},
        ConfigCase{"the key matches as a line's start", "[Icons]\r\nNewFolder = a.png\r\nNew = b.png\r\n", "Icons",
                   "New", "a.png"},
        ConfigCase{"the key inside a line does not count", "[Icons]\r\nOld = New.png\r\nNew = b.png\r\n", "Icons",
                   "New", "b.png"},
        ConfigCase{"LF-only lines find nothing", "[Icons]\nNew = page.png\n", "Icons", "New", ""},
        ConfigCase{"no line break after the entry", "[Icons]\r\nNew = page.png", "Icons", "New", ""},
        ConfigCase{"the value ends at the next equals sign", "[Icons]\r\nNew = a.png = b.png\r\n", "Icons", "New",
                   "a.png"},
        ConfigCase{"a line without an equals sign", "[Icons]\r\nNew page.png\r\n", "Icons", "New", ""},
        ConfigCase{"spaces, then tabs", "[Icons]\r\nNew = \tpage.png\t \r\n", "Icons", "New", "page.png"},
        ConfigCase{"tabs are trimmed before spaces are looked at again", "[Icons]\r\nNew =\t page.png \t\r\n", "Icons",
                   "New", " page.png "},
        ConfigCase{"an empty value", "[Icons]\r\nNew =\r\n", "Icons", "New", ""},
        ConfigCase{"the group ends at the next bracket", "[Icons]\r\n[Other]\r\nNew = x.png\r\n", "Icons", "New", ""},
        ConfigCase{"an entry before the header", "\r\nNew = x.png\r\n[Icons]\r\n", "Icons", "New", ""},
        ConfigCase{"the first header counts", "[Icons]\r\nAdd = a.png\r\n[Icons]\r\nNew = x.png\r\n", "Icons", "New",
                   ""},
        ConfigCase{"binary bytes around the entry", "\x01\xff[Icons]\x7f\r\nNew = \x89x.png\r\n\xfe", "Icons", "New",
                   "\x89x.png"}));

}  // namespace
