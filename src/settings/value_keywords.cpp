/*
 * Maps the numbers of enumerated settings to the words that name them and back, reading words in
 * any case and writing them in lower case. Some lists are spelled out here as word-number pairs;
 * the others are built at compile time from the word tables declared beside their enums. kLists
 * holds them indexed by ValueList, and kSettingLists ties fields of the global settings record to
 * the list naming their values, several fields sharing one list. Every lookup is a linear scan
 * that returns the first match.
 */
#include "settings/value_keywords.h"

#include "platform/text_case.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The rows of an enumerated setting, from the words declared beside its enum.
template <typename Value, size_t N>
constexpr std::array<ValueKeyword, N> Keywords(const ValueWord<Value> (&words)[N]) {
  // Each enum value is cast to int32_t so all lists share one row type; order and repeated values
  // are kept as in the source table.
  std::array<ValueKeyword, N> rows{};
  for (size_t i = 0; i < N; ++i) rows[i] = {words[i].word, static_cast<int32_t>(words[i].value)};
  return rows;
}

// clang-format off
constexpr ValueKeyword kDdsLoad[] = {{"AUTO", 0}, {"BGRA", 1}, {"RGBA", 2}};
// Words are compared as text: "16" names the value 2, not sixteen.
constexpr ValueKeyword kRawLoad[] = {{"AUTO", 0}, {"8", 1}, {"16", 2}, {"24", 3}, {"48HS", 4}, {"48", 5}};
constexpr ValueKeyword kFrameLoading[] = {{"ALL", 0}, {"FIRST", 1}, {"MIDDLE", 2}, {"LAST", 3}, {"RANDOM", 4}};
constexpr ValueKeyword kToneMapping[] = {{"NONE", 0}, {"LINEAR", 1}, {"AL", 2}, {"DRR", 3}, {"GD", 4}};
// One list for five formats: the same number means run-length encoding for bmp and tga, ZIP for exr,
// zlib level 1 for png and CCITT Group 3 for tiff.
constexpr ValueKeyword kCompression[] = {
    {"NONE", 0}, {"RLE", 1}, {"ZIP", 1}, {"PIZ", 2}, {"PXR24", 3}, {"B44", 4}, {"ZLIB1", 1}, {"ZLIB6", 2},
    {"ZLIB9", 3}, {"CCITTFAX3", 1}, {"CCITTFAX4", 2}, {"PACKBITS", 3}, {"DEFLATE", 4}, {"ADOBEDEFLATE", 5},
    {"LZW", 6}, {"JPEG", 7}, {"LOGLUV", 8}};
// Lists built this way take their numbers from the enum's own word tables instead of repeating
// them here.
constexpr auto kColorTable = Keywords(kColourTableWords);
constexpr ValueKeyword kColorModel[] = {{"RGB", 0}, {"CMYK", 1}, {"LAB", 2}};
constexpr ValueKeyword kChroma[] = {{"NONE", 0}, {"LOW", 1}, {"MEDIUM", 2}, {"HIGH", 3}};
constexpr ValueKeyword kJpegKind[] = {{"STANDARD", 0}, {"SIMPLE", 1}, {"OPTIMIZED", 2}, {"PROGRESSIVE", 3}};
constexpr auto kRotationType = Keywords(kRotationTypeWords);
constexpr auto kUnit = Keywords(kSizeUnitWords);
constexpr auto kResizeType = Keywords(kResizeTypeWords);
constexpr auto kResizeAlgorithm = Keywords(kResizeAlgorithmWords);
constexpr auto kFrame = Keywords(kFrameKindWords);
constexpr auto kWatermark = Keywords(kWatermarkKindWords);
constexpr auto kFontStyle = Keywords(kTypefaceStyleWords);
constexpr auto kFontEffect = Keywords(kTypefaceEffectWords);
constexpr auto kAlignment = Keywords(kTextAlignmentWords);
constexpr auto kBoundary = Keywords(kBoundaryWords);
constexpr auto kPosition = Keywords(kPositionWords);
constexpr auto kSize = Keywords(kWatermarkSizeWords);
constexpr auto kTimestamp = Keywords(kFileTimestampWords);
constexpr auto kExisting = Keywords(kExistingFilesWords);

// Indexed by ValueList.
constexpr std::span<const ValueKeyword> kLists[] = {
    kDdsLoad, kRawLoad, kFrameLoading, kToneMapping, kCompression, kColorTable, kColorModel, kChroma,
    kJpegKind, kRotationType, kUnit, kResizeType, kResizeAlgorithm, kFrame, kWatermark, kFontStyle,
    kFontEffect, kAlignment, kBoundary, kPosition, kSize, kTimestamp, kExisting};
// Only the count is checked: an enumerator without a list, or a list without an enumerator, fails
// to compile, but lists placed in the wrong order still build.
static_assert(std::size(kLists) == static_cast<size_t>(ValueList::Existing) + 1);

// Which list names the values of which setting.
const std::pair<SettingField, ValueList> kSettingLists[] = {
    {&settings.input.ddsLoadAs, ValueList::DdsLoad},
    {&settings.input.rawLoadAs, ValueList::RawLoad},
    {&settings.input.gifFrameLoading, ValueList::FrameLoading},
    {&settings.input.icoFrameLoading, ValueList::FrameLoading},
    {&settings.input.tiffFrameLoading, ValueList::FrameLoading},
    {&settings.input.rawToneMapping, ValueList::ToneMapping},
    {&settings.output.bmpCompression, ValueList::Compression},
    {&settings.output.exrCompression, ValueList::Compression},
    {&settings.output.pngCompression, ValueList::Compression},
    {&settings.output.tgaCompression, ValueList::Compression},
    {&settings.output.tiffCompression, ValueList::Compression},
    {&settings.output.bmpColorTable, ValueList::ColorTable},
    {&settings.output.tiffColorModel, ValueList::ColorModel},
    {&settings.output.jpgChroma, ValueList::Chroma},
    {&settings.output.jpgSaveAs, ValueList::JpegKind},
    {&settings.transform.rotationType, ValueList::RotationType},
    {&settings.transform.widthUnit, ValueList::Unit},
    {&settings.transform.heightUnit, ValueList::Unit},
    {&settings.transform.resizeType, ValueList::ResizeType},
    {&settings.transform.resizeAlgorithm, ValueList::ResizeAlgorithm},
    {&settings.frame.kind, ValueList::Frame},
    {&settings.watermark.kind, ValueList::Watermark},
    {&settings.watermark.text.style, ValueList::FontStyle},
    {&settings.watermark.text.effect, ValueList::FontEffect},
    {&settings.watermark.text.alignment, ValueList::Alignment},
    {&settings.watermark.text.boundary, ValueList::Boundary},
    {&settings.watermark.image.boundary, ValueList::Boundary},
    {&settings.watermark.text.position, ValueList::Position},
    {&settings.watermark.image.position, ValueList::Position},
    {&settings.watermark.text.sizing, ValueList::Size},
    {&settings.watermark.image.sizing, ValueList::Size},
    {&settings.advanced.fileTimestamp, ValueList::Timestamp},
    {&settings.advanced.existingFiles, ValueList::Existing},
};
// clang-format on

}  // namespace

// Indexes kLists directly, so list must be an enumerator no later than Existing.
std::span<const ValueKeyword> ValueKeywords(ValueList list) { return kLists[static_cast<size_t>(list)]; }

// The word is upper-cased first, so "rle" and "Rle" both match. An unknown word gives 0, which is
// also the value of the first word in each list spelled out here, so the result alone does not
// tell AUTO or NONE from an unknown word.
int32_t ValueOfWord(ValueList list, std::string_view word) {
  const std::string upper = AsciiUpper(word);
  for (const ValueKeyword& row : ValueKeywords(list))
    if (row.word == upper) return row.value;
  return 0;
}

// The first row with the value wins and is lower-cased: in the shared compression list 1 reads
// back as "rle" and 2 as "piz". A value no row has gives an empty string.
std::string WordOfValue(ValueList list, int32_t value) {
  for (const ValueKeyword& row : ValueKeywords(list)) {
    if (row.value != value) continue;
    return AsciiLower(row.word);
  }
  return {};
}

// Compares addresses, so only fields of the global settings record listed in kSettingLists have a
// list; any other field, such as JPG Quality, gives none.
std::optional<ValueList> ValueListOf(const SettingField& field) {
  for (const auto& [setting, list] : kSettingLists)
    if (setting == field) return list;
  return std::nullopt;
}
