/*
 * Checks the output format table against itself, against FreeImage's writers and against the
 * settings table: the count and order of rows, lookup by extension, depth lists and their text,
 * display names, per-row flags, and the range check on option values. Every test reads the table
 * through OutputFormats and FindOutputFormat only. Two tests walk the format rows and the setting
 * rows in opposite directions, so that neither side can hold an entry the other lacks. The range
 * test changes the global settings and resets them to the console defaults before and after.
 */
#include "engine/formats/format_table.h"
#include "platform/text_case.h"
#include "settings/settings_table.h"
#include "settings/value_keywords.h"

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Copies the depths into a vector so that gtest can compare them with a literal list and print
// both on failure.
std::vector<int> Depths(const OutputFormat& format) { return {format.depths.begin(), format.depths.end()}; }

// The extensions of the rows for which `holds` is true, in table order.
template <typename Predicate>
std::string ExtensionsWhere(Predicate holds) {
  // Each matching extension is followed by one space, so every expected list below ends in a
  // space, as in "dds pcx psd ".
  std::string list;
  for (const OutputFormat& f : OutputFormats())
    if (holds(f)) list += std::string(f.extension) + " ";
  return list;
}

}  // namespace

TEST(FormatTable, OutputFormatsInTheirOrderWithTheirLibraries) {
  const auto formats = OutputFormats();
  // The count and the full list pin the table's row order: adding a format means changing both
  // lines.
  ASSERT_EQ(formats.size(), 23u);
  EXPECT_EQ(ExtensionsWhere([](const OutputFormat&) { return true; }),
            "bmp dds exr gif hdr ico j2k jng jp2 jpg jxr pbm pcx pfm pgm png ppm psd tga tiff wbmp webp xpm ");
  // What formatNumber holds depends on the row's library; only FreeImage rows are read as a
  // FREE_IMAGE_FORMAT, in the consistency test below.
  EXPECT_EQ(FindOutputFormat("dds")->formatNumber, 0x0437);
  EXPECT_EQ(FindOutputFormat("pcx")->formatNumber, 0x0428);
  EXPECT_EQ(FindOutputFormat("psd")->formatNumber, 0x0439);
  EXPECT_EQ(FindOutputFormat("jxr")->formatNumber, 36);
  EXPECT_EQ(FindOutputFormat("tga")->formatNumber, 17);
  EXPECT_EQ(ExtensionsWhere([](const OutputFormat& f) { return f.library == Library::DevIL; }), "dds pcx psd ");
}

TEST(FormatTable, OnlyExactLowerCaseExtensionsAreOutputFormats) {
  // Lookup folds no case and knows no aliases: only the exact lower-case "tiff" finds the row.
  EXPECT_NE(FindOutputFormat("tiff"), nullptr);
  EXPECT_EQ(FindOutputFormat("TIFF"), nullptr);
  EXPECT_EQ(FindOutputFormat("Tif"), nullptr);
  EXPECT_EQ(FindOutputFormat("tif"), nullptr);
}

TEST(FormatTable, DepthLists) {
  const OutputFormat& png = *FindOutputFormat("png");
  EXPECT_EQ(Depths(png), (std::vector<int>{1, 4, 8, 24, 32, 48}));
  EXPECT_EQ(Depths(*FindOutputFormat("jxr")), (std::vector<int>{1, 8, 16, 24, 32, 48, 96}));
  EXPECT_TRUE(DepthIsValid(png, 24));
  EXPECT_FALSE(DepthIsValid(png, 16));
  // Depth 0 asks for the automatic depth, so it must pass for every row even though no depth list
  // contains it.
  for (const OutputFormat& f : OutputFormats()) EXPECT_TRUE(DepthIsValid(f, 0)) << f.extension;
  // The key is the upper-case extension plus " BPP"; DepthsText joins the depths with ", ", and a
  // single depth gives just the number.
  EXPECT_EQ(DepthSettingKey(png), "PNG BPP");
  EXPECT_EQ(DepthsText(png), "1, 4, 8, 24, 32, 48");
  EXPECT_EQ(DepthsText(*FindOutputFormat("gif")), "8");
}

TEST(FormatTable, DisplayText) {
  EXPECT_EQ(DisplayText(*FindOutputFormat("jpg"), true), "JPG (JPEG File Format)");
  EXPECT_EQ(DisplayText(*FindOutputFormat("jpg"), false), "JPG");
  EXPECT_EQ(DisplayText(*FindOutputFormat("tiff"), true), "TIFF (Tagged Image File Format)");
}

// Every row is whole and agrees with the settings table: a writer, ascending depths the depth stage
// can produce, limits, its depth setting, and options whose settings are the format's own.
TEST(FormatTable, EveryRowIsConsistent) {
  // The depths the depth stage can produce; a row listing any other depth could never be written
  // at it.
  const std::set<int> producible = {1, 4, 8, 16, 24, 32, 48, 96};
  for (const OutputFormat& f : OutputFormats()) {
    SCOPED_TRACE(std::string(f.extension));
    EXPECT_EQ(AsciiLower(f.extension), f.extension);
    EXPECT_FALSE(f.description.empty());
    EXPECT_NE(f.write, nullptr);
    ASSERT_GT(f.depths.size(), 0u);
    // is_sorted with less_equal fails as soon as a later depth is less than or equal to an earlier
    // one, so {8, 8} is rejected as well as {24, 8}: depths must rise strictly.
    EXPECT_TRUE(std::is_sorted(f.depths.begin(), f.depths.end(), std::less_equal<int>()));
    for (const int depth : f.depths) EXPECT_TRUE(producible.contains(depth)) << depth;
    EXPECT_GT(f.maxWidth, 0u);
    EXPECT_GT(f.maxHeight, 0u);
    EXPECT_GE(f.cost.fileCopies, 1u);
    // Zero means no stretching; any other value must fit within both size limits, as with ico's
    // 128.
    if (f.stretchAbove != 0) {
      EXPECT_LE(f.stretchAbove, f.maxWidth);
      EXPECT_LE(f.stretchAbove, f.maxHeight);
    }
    if (f.library == Library::FreeImage) {
      EXPECT_TRUE(FreeImage_FIFSupportsWriting(static_cast<FREE_IMAGE_FORMAT>(f.formatNumber)));
    }
    const SettingRow* depth = DepthSetting(f);
    ASSERT_NE(depth, nullptr);
    EXPECT_STREQ(depth->section, "Output");
    EXPECT_EQ(depth->key, DepthSettingKey(f));
    const std::string prefix = AsciiUpper(f.extension) + " ";
    for (const FormatOption& option : f.options) {
      SCOPED_TRACE(std::string(option.caption));
      const SettingRow* setting = OptionSetting(option);
      // A ShownOnly option only displays its single item and stores nothing, so it must have no
      // setting.
      if (option.control == OptionControl::ShownOnly) {
        EXPECT_EQ(setting, nullptr);
        EXPECT_EQ(option.items.size(), 1u);
        continue;
      }
      ASSERT_NE(setting, nullptr);
      EXPECT_STREQ(setting->section, "Output");
      // Option settings carry the upper-case extension and a space, for png "PNG ", which the
      // reverse test below relies on to find the row.
      EXPECT_TRUE(std::string(setting->key).starts_with(prefix)) << setting->key;
      if (option.control == OptionControl::Slider) {
        EXPECT_LT(option.low, option.high);
      }
      if (option.control == OptionControl::List) {
        // A list's setting is written as words on the command line and in the report.
        EXPECT_FALSE(option.items.empty());
        EXPECT_TRUE(ValueListOf(FieldOf(*setting)).has_value());
      }
    }
  }
}

// The other way round: every Output setting named after a format is its depth or one of its options,
// so that the report, the preferences and the checks, which all go by the row, miss none.
TEST(FormatTable, EveryFormatSettingBelongsToItsRow) {
  for (const SettingRow& row : SettingRows()) {
    const std::string key = row.key;
    if (std::string(row.section) != "Output" || key == "Format") continue;
    SCOPED_TRACE(key);
    // The key's first word, lower-cased, names the format, so "PNG BPP" leads to png; a key whose
    // first word is no extension fails here.
    const OutputFormat* format = FindOutputFormat(AsciiLower(key.substr(0, key.find(' '))));
    ASSERT_NE(format, nullptr);
    // Settings rows are compared by address, so the table must point at the very rows SettingRows
    // returns.
    bool found = DepthSetting(*format) == &row;
    for (const FormatOption& option : format->options) found = found || OptionSetting(option) == &row;
    EXPECT_TRUE(found);
  }
}

TEST(FormatTable, QuirksSitInTheirRows) {
  EXPECT_EQ(ExtensionsWhere([](const OutputFormat& f) { return !f.parallelSaves; }), "dds pcx psd xpm ");
  EXPECT_EQ(ExtensionsWhere([](const OutputFormat& f) { return f.mipmaps; }), "dds ");
  EXPECT_EQ(ExtensionsWhere([](const OutputFormat& f) { return f.stretchAbove != 0; }), "ico ");
  EXPECT_EQ(FindOutputFormat("ico")->stretchAbove, 128u);
  EXPECT_EQ(ExtensionsWhere([](const OutputFormat& f) { return f.sixteenBits == SixteenBits::Rgb555; }), "ico tga ");
  EXPECT_EQ(ExtensionsWhere([](const OutputFormat& f) { return f.eightBits == EightBits::Grey; }), "j2k jp2 jpg jxr ");
  EXPECT_EQ(ExtensionsWhere([](const OutputFormat& f) { return f.eightBits == EightBits::GreyLevels; }), "pgm ");
}

TEST(FormatTable, OptionRangesAndNames) {
  // Starts from the console defaults, which must all lie in range; the closing reset undoes the -5
  // the loop leaves in jpgQuality.
  ResetSettings(DefaultSet::Console);
  const OutputFormat& jpg = *FindOutputFormat("jpg");
  EXPECT_EQ(OptionOutOfRange(settings, jpg), nullptr);
  EXPECT_EQ(OptionName(*DepthSetting(jpg)), "jpg-bpp");
  const struct {
    int32_t quality;
    bool inside;
  } cases[] = {{1, true}, {100, true}, {0, false}, {101, false}, {-5, false}};
  for (const auto& c : cases) {
    settings.output.jpgQuality = c.quality;
    const SettingRow* outside = OptionOutOfRange(settings, jpg);
    EXPECT_EQ(outside == nullptr, c.inside) << c.quality;
    if (outside) {
      // The name reported for an out-of-range value is the lower-case extension, a hyphen and the
      // option's word, as for the depth's "jpg-bpp".
      EXPECT_EQ(OptionName(*outside), "jpg-quality");
    }
  }
  ResetSettings(DefaultSet::Console);
}
