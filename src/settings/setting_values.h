#pragma once
// The enumerated settings, each declared once with the words that name its values on the command
// line, in profiles and in the debug report. The configuration file keeps the numbers, so every
// enum holds any 32-bit value: a number no word names (from a hand-edited file) passes through as it
// stands, and the code that reads it treats it as its own default case.
#include <cstdint>
#include <string_view>

// A word for one value; upper case, as the lookups compare it.
template <typename Value>
struct ValueWord {
  std::string_view word;
  Value value;
};

enum class RotationType : int32_t { Simple = 0, Advanced = 1 };
inline constexpr ValueWord<RotationType> kRotationTypeWords[] = {{"SIMPLE", RotationType::Simple},
                                                                 {"ADVANCED", RotationType::Advanced}};

enum class SizeUnit : int32_t { Pixels = 0, Percent = 1 };
inline constexpr ValueWord<SizeUnit> kSizeUnitWords[] = {{"PIXELS", SizeUnit::Pixels}, {"PERCENT", SizeUnit::Percent}};

// Which images a resize touches: all of them, or only those larger than the target in some direction.
enum class ResizeType : int32_t { AllImages = 0, LargeImages = 1 };
inline constexpr ValueWord<ResizeType> kResizeTypeWords[] = {{"ALLIMAGES", ResizeType::AllImages},
                                                             {"LARGEIMAGES", ResizeType::LargeImages}};

enum class ResizeAlgorithm : int32_t { Box = 0, Bilinear = 1, BSpline = 2, Bicubic = 3, CatmullRom = 4, Lanczos = 5 };
inline constexpr ValueWord<ResizeAlgorithm> kResizeAlgorithmWords[] = {{"BOX", ResizeAlgorithm::Box},
                                                                       {"BILINEAR", ResizeAlgorithm::Bilinear},
                                                                       {"BSPLINE", ResizeAlgorithm::BSpline},
                                                                       {"BICUBIC", ResizeAlgorithm::Bicubic},
                                                                       {"CATMULLROM", ResizeAlgorithm::CatmullRom},
                                                                       {"LANCZOS", ResizeAlgorithm::Lanczos}};

enum class FrameKind : int32_t { None = 0, Solid = 1 };
inline constexpr ValueWord<FrameKind> kFrameKindWords[] = {{"NONE", FrameKind::None}, {"SOLID", FrameKind::Solid}};

enum class WatermarkKind : int32_t { None = 0, Text = 1, Image = 2 };
inline constexpr ValueWord<WatermarkKind> kWatermarkKindWords[] = {
    {"NONE", WatermarkKind::None}, {"TEXT", WatermarkKind::Text}, {"IMAGE", WatermarkKind::Image}};

// The watermark font's style (the platform's FontStyle is the flags a font is loaded with).
enum class TypefaceStyle : int32_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };
inline constexpr ValueWord<TypefaceStyle> kTypefaceStyleWords[] = {{"REGULAR", TypefaceStyle::Regular},
                                                                   {"BOLD", TypefaceStyle::Bold},
                                                                   {"ITALIC", TypefaceStyle::Italic},
                                                                   {"BOLDITALIC", TypefaceStyle::BoldItalic}};
constexpr bool IsBold(TypefaceStyle style) {
  return style == TypefaceStyle::Bold || style == TypefaceStyle::BoldItalic;
}
constexpr bool IsItalic(TypefaceStyle style) {
  return style == TypefaceStyle::Italic || style == TypefaceStyle::BoldItalic;
}

enum class TypefaceEffect : int32_t { None = 0, Underline = 1, Strikethrough = 2 };
// The misspelling is the word users have always typed; keep it.
inline constexpr ValueWord<TypefaceEffect> kTypefaceEffectWords[] = {{"NONE", TypefaceEffect::None},
                                                                     {"UNDERLINE", TypefaceEffect::Underline},
                                                                     {"STRIKETHROUGHT", TypefaceEffect::Strikethrough}};

enum class TextAlignment : int32_t { Left = 0, Centre = 1, Right = 2 };
inline constexpr ValueWord<TextAlignment> kTextAlignmentWords[] = {
    {"LEFT", TextAlignment::Left}, {"CENTER", TextAlignment::Centre}, {"RIGHT", TextAlignment::Right}};

// The area a watermark is placed in: the whole image, or the inside of the frame while one is drawn.
enum class Boundary : int32_t { Image = 0, Frame = 1 };
inline constexpr ValueWord<Boundary> kBoundaryWords[] = {{"IMAGE", Boundary::Image}, {"FRAME", Boundary::Frame}};

// Nine places in that area, row by row from the top left.
enum class Position : int32_t {
  TopLeft = 0,
  TopCentre = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCentre = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCentre = 7,
  BottomRight = 8,
};
inline constexpr ValueWord<Position> kPositionWords[] = {
    {"TOPLEFT", Position::TopLeft},           {"TOPCENTER", Position::TopCentre},
    {"TOPRIGHT", Position::TopRight},         {"MIDDLELEFT", Position::MiddleLeft},
    {"MIDDLECENTER", Position::MiddleCentre}, {"MIDDLERIGHT", Position::MiddleRight},
    {"BOTTOMLEFT", Position::BottomLeft},     {"BOTTOMCENTER", Position::BottomCentre},
    {"BOTTOMRIGHT", Position::BottomRight}};

// How a watermark is sized; only its own size is offered.
enum class WatermarkSize : int32_t { Fixed = 0 };
inline constexpr ValueWord<WatermarkSize> kWatermarkSizeWords[] = {{"FIXED", WatermarkSize::Fixed}};

// The modification time an output gets: the time of writing, its source's, or a chosen one.
enum class FileTimestamp : int32_t { Current = 0, Original = 1, Custom = 2 };
inline constexpr ValueWord<FileTimestamp> kFileTimestampWords[] = {
    {"CURRENT", FileTimestamp::Current}, {"ORIGINAL", FileTimestamp::Original}, {"CUSTOM", FileTimestamp::Custom}};

// What a run does with an output whose name a file already holds: replace it, leave it (the
// source counts as skipped), replace it only when the source is newer, or keep both and give the
// new output the first free numbered name. Ask is the window's: it asks before the run, so it has
// no word for the console.
enum class ExistingFiles : int32_t { Replace = 0, Skip = 1, Newer = 2, Rename = 3, Ask = 4 };
inline constexpr ValueWord<ExistingFiles> kExistingFilesWords[] = {{"REPLACE", ExistingFiles::Replace},
                                                                   {"SKIP", ExistingFiles::Skip},
                                                                   {"NEWER", ExistingFiles::Newer},
                                                                   {"RENAME", ExistingFiles::Rename}};

// The bmp writer for 8-bit images: FreeImage's, or ours that keeps every colour of the palette.
enum class ColourTable : int32_t { Automatic = 0, Exact = 1 };
inline constexpr ValueWord<ColourTable> kColourTableWords[] = {{"AUTO", ColourTable::Automatic},
                                                               {"EXACT", ColourTable::Exact}};

// A stored setting number as its enum; every 32-bit number is representable.
template <typename Value>
constexpr Value AsValue(int32_t stored) {
  return static_cast<Value>(stored);
}
