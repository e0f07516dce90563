#pragma once
// The output formats, one row each: everything the program knows about writing a format lives in its
// row (format_table.cpp), and every part that needs to know something about a format asks the row.
#include "settings/settings.h"
#include "settings/settings_table.h"

#include <FreeImage.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The library whose format number a row holds, and whose writer serves it unless the row names one of ours.
enum class Library { FreeImage, DevIL };

// What an 8-bit bitmap holds in the format.
enum class EightBits {
  Palette,  // indices into a palette of 256 colours, quantised from 24 bits
  Grey,     // the format has no palettes: FreeImage's 8-bit conversion gives grey
  // Grey levels weighed as the greyscale stage weighs colours: FreeImage writes the bytes as they
  // stand, so a palette image at 8 bits (indices) is converted although its depth is right.
  GreyLevels,
};

// How 16-bit pixels are laid out: icons and Targa files hold them as 5-5-5, the others as 5-6-5.
enum class SixteenBits { Rgb565, Rgb555 };

// A format's bit depths, ascending: numbers, written in the row as {1, 4, 8}.
class DepthList {
public:
  constexpr DepthList(std::initializer_list<int> depths) {
    for (const int depth : depths) values_.at(count_++) = depth;  // too many for the row: no constant
  }
  const int* begin() const { return values_.data(); }
  const int* end() const { return values_.data() + count_; }
  size_t size() const { return count_; }
  int back() const { return values_[count_ - 1]; }
  bool Holds(int depth) const;

private:
  std::array<int, 8> values_{};
  size_t count_ = 0;
};

// What a writer holds in memory besides the finished image: copies of the encoded file (at most the
// raw rows each) and working bytes per pixel.
struct WriterCost {
  uint64_t fileCopies = 1;
  uint64_t bytesPerPixel = 0;
};

// Where a format option appears in the preferences, and how it is edited there.
enum class OptionControl { List, Slider, CheckBox, ShownOnly };

// One option of a format besides its bit depth.
struct FormatOption {
  std::string_view caption;  // key of group "Preferences"
  SettingField field;        // the setting it edits; unused for a row that is only shown
  OptionControl control;
  std::span<const std::string_view> items = {};  // list items, keys of group "Preferences"
  int low = 0, high = 0;                         // a slider's range, which a console run checks too
  std::string_view reportLabel = {};             // the debug report's label where it is not the setting's key
  std::string_view meaning = {};                 // its console option's sentence for the manual and man page
};

struct OutputFormat;

// What a writer is handed besides the bitmap and the path.
struct WriteRequest {
  const OutputFormat& format;
  int32_t saveFlags;
  int depth;              // the file's output depth
  bool exactColourTable;  // a palette is to be written as it stands, not as the library rebuilds it
};
// Writes the whole file at `path`; false on any failure.
using FormatWriter = bool (*)(FIBITMAP* dib, const WriteRequest& request, const std::string& path);
// The library's save flags from the format's options.
using SaveFlagRule = int32_t (*)(const Settings& settings);

struct OutputFormat {
  std::string_view extension;    // lower case, no dot
  std::string_view description;  // the caption's second part: "JPG (JPEG File Format)"
  Library library;
  int formatNumber;                 // FREE_IMAGE_FORMAT, or the DevIL image type
  std::string_view proseName = {};  // what sentences call it ("JPEG outputs"); empty: the extension in capitals
  FormatWriter write;
  DepthList depths;
  // The largest image the file can hold as our writer writes it: the fields of its header, or the
  // limit of the library that encodes it. A larger image fails instead of being written with a
  // wrapped size that no reader takes for the image.
  uint32_t maxWidth;
  uint32_t maxHeight;
  SaveFlagRule saveFlags = nullptr;  // none: 0
  std::span<const FormatOption> options = {};
  // False where the library keeps what it writes in static storage: such saves take turns.
  bool parallelSaves = true;
  // A larger image in either direction is stretched to exactly this square before the depth stage
  // (the aspect ratio is not kept); 0 for no limit.
  unsigned stretchAbove = 0;
  SixteenBits sixteenBits = SixteenBits::Rgb565;
  EightBits eightBits = EightBits::Palette;
  bool mipmaps = false;  // the file carries the full mipmap chain
  WriterCost cost = {};
};

// The output formats in their fixed order; every list of formats follows it.
std::span<const OutputFormat> OutputFormats();
// The row of an extension, compared case-sensitively: "tiff" is a format, "TIFF" and "tif" are not.
const OutputFormat* FindOutputFormat(std::string_view extension);
// Whether a width × height image fits the format's header.
bool SizeFits(const OutputFormat& format, uint64_t width, uint64_t height);
// 0 (automatic) or one of the format's depths.
bool DepthIsValid(const OutputFormat& format, int depth);
// The depths as the manual and the option reference list them: "1, 4, 8".
std::string DepthsText(const OutputFormat& format);
// "TIFF" or "TIFF (Tagged Image File Format)".
std::string DisplayText(const OutputFormat& format, bool withDescription);
// The key of the format's bit-depth setting in section Output: "PNG BPP".
std::string DepthSettingKey(const OutputFormat& format);
// The row of the format's bit-depth setting in the settings table.
const SettingRow* DepthSetting(const OutputFormat& format);
// The option's row in the settings table; null for an option that is only shown.
const SettingRow* OptionSetting(const FormatOption& option);
// The setting of the first option outside its range (a slider's); null when every option is inside.
const SettingRow* OptionOutOfRange(const Settings& from, const OutputFormat& format);
// The name a console option or message gives the option's setting: "jpg-quality" for "JPG Quality".
std::string OptionName(const SettingRow& setting);
// What sentences call the format: "PNG", "JPEG".
std::string ProseName(const OutputFormat& format);
