/*
 * Tests the keyword tables that map words to setting values for lists such as chroma, compression
 * and position. ValueOfWord reads a word in any case and gives the value of the first matching
 * row, or 0 when none matches. WordOfValue prints the word of the first row with a value in lower
 * case, or an empty string when no row has it. ValueListOf ties a setting field to its list by the
 * field's address, and every list must have rows whose words are upper case.
 */
#include "settings/value_keywords.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One lookup from a word: the list, the word as typed and the value expected.
struct WordCase {
  ValueList list;
  const char* word;
  int32_t value;
};

// Lets gtest name a failing case by its list number and word instead of dumping its bytes.
void PrintTo(const WordCase& c, std::ostream* out) { *out << static_cast<int>(c.list) << ":" << c.word; }

class ValueOfWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(ValueOfWordTest, ReadsTheFirstMatchingRowInAnyCase) {
  EXPECT_EQ(ValueOfWord(GetParam().list, GetParam().word), GetParam().value);
}

// Where several words share a value, each reads back as that value, as "zlib1" and "rle" both give
// compression 1.
INSTANTIATE_TEST_SUITE_P(
    Words, ValueOfWordTest,
    ::testing::Values(WordCase{ValueList::Chroma, "medium", 2}, WordCase{ValueList::Chroma, "Medium", 2},
                      WordCase{ValueList::Chroma, "MEDIUM", 2}, WordCase{ValueList::ResizeAlgorithm, "lanczos", 5},
                      WordCase{ValueList::ResizeAlgorithm, "sharpest", 0}, WordCase{ValueList::ResizeAlgorithm, "", 0},
                      WordCase{ValueList::Size, "FIXED", 0}, WordCase{ValueList::Size, "stretched", 0},
                      WordCase{ValueList::Compression, "zlib1", 1}, WordCase{ValueList::Compression, "rle", 1},
                      WordCase{ValueList::Compression, "logluv", 8},
                      WordCase{ValueList::FontEffect, "STRIKETHROUGHT", 2},
                      WordCase{ValueList::FontEffect, "STRIKETHROUGH", 0}, WordCase{ValueList::RawLoad, "48hs", 4},
                      WordCase{ValueList::RawLoad, "48", 5}, WordCase{ValueList::Position, "bottomRight", 8},
                      WordCase{ValueList::Timestamp, "custom", 2},
                      // Surrounding blanks belong to the caller: the lookup compares the word as given.
                      WordCase{ValueList::Chroma, " high", 0}));

// One lookup from a value: the list, the value and the word expected, which is empty when no row
// holds the value.
struct ValueCase {
  ValueList list;
  int32_t value;
  const char* word;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << static_cast<int>(c.list) << ":" << c.value; }

class WordOfValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(WordOfValueTest, PrintsTheFirstRowsWordInLowerCase) {
  EXPECT_EQ(WordOfValue(GetParam().list, GetParam().value), GetParam().word);
}

// Values with no row, such as Size 1 or Compression 9 and -1, print as the empty string.
INSTANTIATE_TEST_SUITE_P(
    Values, WordOfValueTest,
    ::testing::Values(ValueCase{ValueList::Size, 0, "fixed"}, ValueCase{ValueList::Size, 1, ""},
                      ValueCase{ValueList::Compression, 9, ""}, ValueCase{ValueList::Compression, -1, ""},
                      ValueCase{ValueList::Frame, 1, "solid"}, ValueCase{ValueList::Watermark, 2, "image"},
                      ValueCase{ValueList::FontStyle, 3, "bolditalic"}, ValueCase{ValueList::Chroma, 2, "medium"}));

TEST(ValueKeywords, CompressionPrintsTheSameWordForEveryFormatAndReadsItBack) {
  const char* const words[] = {"none", "rle", "piz", "pxr24", "b44", "adobedeflate", "lzw", "jpeg", "logluv"};
  // The PNG and TIFF compression fields share one list, so each value from 0 to 8 must round-trip
  // through its single word.
  for (int32_t value = 0; value <= 8; ++value) {
    EXPECT_EQ(WordOfValue(ValueList::Compression, value), words[value]);
    EXPECT_EQ(ValueOfWord(ValueList::Compression, words[value]), value);
  }
}

TEST(ValueKeywords, SettingsFindTheirLists) {
  // Fields are told apart by their address in the global record; a plain number or free text has
  // no list and gives nullopt.
  EXPECT_EQ(ValueListOf(&settings.output.pngCompression), ValueList::Compression);
  EXPECT_EQ(ValueListOf(&settings.output.tiffCompression), ValueList::Compression);
  EXPECT_EQ(ValueListOf(&settings.output.jpgChroma), ValueList::Chroma);
  EXPECT_EQ(ValueListOf(&settings.transform.heightUnit), ValueList::Unit);
  EXPECT_EQ(ValueListOf(&settings.watermark.image.position), ValueList::Position);
  EXPECT_EQ(ValueListOf(&settings.watermark.kind), ValueList::Watermark);
  EXPECT_EQ(ValueListOf(&settings.watermark.image.sizing), ValueList::Size);
  EXPECT_EQ(ValueListOf(&settings.output.jpgQuality), std::nullopt);
  EXPECT_EQ(ValueListOf(&settings.watermark.text.content), std::nullopt);
}

TEST(ValueKeywords, EveryWordIsUpperCaseAndEveryListHasRows) {
  // The lists are visited as the integers 0 up to Existing, so a list placed after Existing would
  // go unchecked.
  for (int list = 0; list <= static_cast<int>(ValueList::Existing); ++list) {
    const auto rows = ValueKeywords(static_cast<ValueList>(list));
    EXPECT_FALSE(rows.empty()) << list;
    // A word with any lower-case letter fails; the tables hold upper case and the lookups fold
    // case.
    for (const ValueKeyword& row : rows)
      EXPECT_EQ(row.word.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos) << row.word;
  }
}

}  // namespace
