// Colour texts, captions and the cleaning of typed fields.
#include "gui/preferences/preference_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each component becomes two upper-case hex digits: 255 gives FF, 128 gives 80, 171 gives AB. A
// five-digit text read back gives black.
TEST(PreferenceTexts, ColourToHexWritesTwoUpperCaseDigitsPerComponent) {
  EXPECT_EQ(ColourToHex({0, 0, 0}), "000000");
  EXPECT_EQ(ColourToHex({255, 128, 0}), "FF8000");
  EXPECT_EQ(ColourToHex({1, 2, 171}), "0102AB");
  EXPECT_EQ(ColourToHex(HexToColour("12345")), "000000");  // five digits are black
}

// Matching ignores case and must be exact: FF0001 is not Red. Any other text, even empty or not
// hex, becomes "Color #" and the text in upper case.
TEST(PreferenceTexts, ColourCaptionNamesTheNineteenColoursAndSpellsOutTheRest) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"000000", "Black"},         {"c0c0c0", "Silver"}, {"808080", "Gray"},    {"FFFFFF", "White"},
      {"800000", "Maroon"},        {"ff0000", "Red"},    {"800080", "Purple"},  {"FF00ff", "Fuchsia"},
      {"008000", "Green"},         {"00FF00", "Lime"},   {"808000", "Olive"},   {"ffff00", "Yellow"},
      {"000080", "Navy"},          {"0000FF", "Blue"},   {"008080", "Teal"},    {"00ffff", "Aqua"},
      {"ff8000", "Orange"},        {"804000", "Brown"},  {"8000ff", "Violet"},  {"123abc", "Color #123ABC"},
      {"FF0001", "Color #FF0001"}, {"", "Color #"},      {"red", "Color #RED"},
  };
  for (const auto& [hex, caption] : cases) EXPECT_EQ(ColourCaption(hex), caption) << hex;
}

// Spaces are trimmed from both ends before tabs and line breaks are removed. So in "\t x" the
// leading tab shields the space, which survives. In " \ta\n " the trim leaves "\ta\n", which
// cleans to "a".
TEST(PreferenceTexts, CleanTextFieldTrimsSpacesThenDropsTabsAndLineBreaks) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"   ", ""},
      {"  a b  ", "a b"},
      {"\t x", " x"},  // the tab goes, the space behind it stays
      {"a\tb\r\nc", "abc"},
      {" \ta\n ", "a"},
      {"%filename%.%ext%", "%filename%.%ext%"},
  };
  for (const auto& [typed, stored] : cases) EXPECT_EQ(CleanTextField(typed), stored) << typed;
}

// Empty parts are kept, and an empty text gives one empty part rather than none.
TEST(PreferenceTexts, ListPartsSplitsAtCommasAndTrimsEachPart) {
  EXPECT_EQ(ListParts("Arial, Tahoma ,Verdana"), (std::vector<std::string>{"Arial", "Tahoma", "Verdana"}));
  EXPECT_EQ(ListParts("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ListParts(""), (std::vector<std::string>{""}));
  EXPECT_EQ(ListParts(" Times New Roman "), (std::vector<std::string>{"Times New Roman"}));
}
