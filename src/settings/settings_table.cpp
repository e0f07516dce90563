/*
 * Holds the one static table of setting rows and the functions that read, write and default a
 * field through a row. Each row stores a captureless lambda, turned into a plain function pointer,
 * that returns a reference to its field in a Settings record. The pointer's variant alternative
 * fixes the field's C++ type, and the typed getters and setters select it with get_if, so asking
 * for the wrong type reads zero or empty text and writes nothing. Rows are found by section and
 * key, or by a field's address in the global settings record. Centred window defaults use whatever
 * desktop size provider SetDesktopSizeProvider has installed by the time ApplyDefault runs.
 */
#include "settings/settings_table.h"

#include "platform/local_time.h"
#include "platform/text_case.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A captureless lambda that returns the field in the record it is given.
#define FIELD(path) +[](Settings& s) -> decltype((s.path)) { return s.path; }  // NOLINT(bugprone-macro-parentheses)

// clang-format off
const SettingRow kRows[] = {
    {"General", "CFG", SettingKind::Int, FIELD(general.cfg), "17", DefaultRule::Fixed, "0"},
    {"General", "Language", SettingKind::Text, FIELD(general.language), "en"},
    {"General", "Update Range", SettingKind::Int, FIELD(general.updateRange), "2"},
    {"General", "Update Date", SettingKind::Int, FIELD(general.updateDate), "0", DefaultRule::Now},
    {"General", "Save Window Position", SettingKind::Byte, FIELD(general.saveWindowPosition), "1"},
    {"Window", "IsMaximized", SettingKind::Byte, FIELD(window.isMaximized), "0"},
    {"Window", "Width", SettingKind::Int, FIELD(window.width), "510"},
    {"Window", "Height", SettingKind::Int, FIELD(window.height), "330"},
    {"Window", "X", SettingKind::Int, FIELD(window.x), "100", DefaultRule::CentredX, "100"},
    {"Window", "Y", SettingKind::Int, FIELD(window.y), "100", DefaultRule::CentredY, "100"},
    {"Interface", "UI Theme", SettingKind::Text, FIELD(interface.theme), "handdrawn"},
    {"Interface", "UI Size", SettingKind::Int, FIELD(interface.size), "2"},
    {"Input", "Format", SettingKind::Text, FIELD(input.format), "bmp"},
    {"Input", "DDS Load As", SettingKind::Int, FIELD(input.ddsLoadAs), "0"},
    {"Input", "GIF Frame Loading", SettingKind::Int, FIELD(input.gifFrameLoading), "0"},
    {"Input", "ICO Frame Loading", SettingKind::Int, FIELD(input.icoFrameLoading), "0"},
    {"Input", "TIFF Frame Loading", SettingKind::Int, FIELD(input.tiffFrameLoading), "0"},
    {"Input", "RAW Load As", SettingKind::Int, FIELD(input.rawLoadAs), "0"},
    {"Input", "RAW Header Size", SettingKind::Int, FIELD(input.rawHeaderSize), "0"},
    {"Input", "RAW Image Width", SettingKind::Int, FIELD(input.rawImageWidth), "0"},
    {"Input", "RAW Image Height", SettingKind::Int, FIELD(input.rawImageHeight), "0"},
    {"Input", "RAW Tone Mapping", SettingKind::Int, FIELD(input.rawToneMapping), "2"},
    {"Output", "Format", SettingKind::Text, FIELD(output.format), "bmp"},
    {"Output", "BMP BPP", SettingKind::Int, FIELD(output.bmpBpp), "0"},
    {"Output", "BMP Compression", SettingKind::Int, FIELD(output.bmpCompression), "0"},
    {"Output", "BMP Color Table", SettingKind::Int, FIELD(output.bmpColorTable), "0"},
    {"Output", "DDS BPP", SettingKind::Int, FIELD(output.ddsBpp), "0"},
    {"Output", "EXR BPP", SettingKind::Int, FIELD(output.exrBpp), "0"},
    {"Output", "EXR Compression", SettingKind::Int, FIELD(output.exrCompression), "0"},
    {"Output", "GIF BPP", SettingKind::Int, FIELD(output.gifBpp), "0"},
    {"Output", "HDR BPP", SettingKind::Int, FIELD(output.hdrBpp), "0"},
    {"Output", "ICO BPP", SettingKind::Int, FIELD(output.icoBpp), "0"},
    {"Output", "J2K BPP", SettingKind::Int, FIELD(output.j2kBpp), "0"},
    {"Output", "JNG BPP", SettingKind::Int, FIELD(output.jngBpp), "0"},
    {"Output", "JP2 BPP", SettingKind::Int, FIELD(output.jp2Bpp), "0"},
    {"Output", "JPG BPP", SettingKind::Int, FIELD(output.jpgBpp), "0"},
    {"Output", "JPG Quality", SettingKind::Int, FIELD(output.jpgQuality), "95"},
    {"Output", "JPG Chroma", SettingKind::Int, FIELD(output.jpgChroma), "0"},
    {"Output", "JPG Save As", SettingKind::Int, FIELD(output.jpgSaveAs), "0"},
    {"Output", "JXR BPP", SettingKind::Int, FIELD(output.jxrBpp), "0"},
    {"Output", "PBM BPP", SettingKind::Int, FIELD(output.pbmBpp), "0"},
    {"Output", "PCX BPP", SettingKind::Int, FIELD(output.pcxBpp), "0"},
    {"Output", "PFM BPP", SettingKind::Int, FIELD(output.pfmBpp), "0"},
    {"Output", "PGM BPP", SettingKind::Int, FIELD(output.pgmBpp), "0"},
    {"Output", "PNG BPP", SettingKind::Int, FIELD(output.pngBpp), "0"},
    {"Output", "PNG Compression", SettingKind::Int, FIELD(output.pngCompression), "0"},
    {"Output", "PNG Interlaced", SettingKind::Byte, FIELD(output.pngInterlaced), "0"},
    {"Output", "PPM BPP", SettingKind::Int, FIELD(output.ppmBpp), "0"},
    {"Output", "PSD BPP", SettingKind::Int, FIELD(output.psdBpp), "0"},
    {"Output", "TGA BPP", SettingKind::Int, FIELD(output.tgaBpp), "0"},
    {"Output", "TGA Compression", SettingKind::Int, FIELD(output.tgaCompression), "0"},
    {"Output", "TIFF BPP", SettingKind::Int, FIELD(output.tiffBpp), "0"},
    {"Output", "TIFF Compression", SettingKind::Int, FIELD(output.tiffCompression), "0"},
    {"Output", "TIFF Color Model", SettingKind::Int, FIELD(output.tiffColorModel), "0"},
    {"Output", "WBMP BPP", SettingKind::Int, FIELD(output.wbmpBpp), "0"},
    {"Output", "WEBP BPP", SettingKind::Int, FIELD(output.webpBpp), "0"},
    {"Output", "XPM BPP", SettingKind::Int, FIELD(output.xpmBpp), "0"},
    {"Transform", "Do Image Rotation", SettingKind::Byte, FIELD(transform.rotate), "0"},
    {"Transform", "Image Rotation Type", SettingKind::Byte, FIELD(transform.rotationType), "0"},
    {"Transform", "Image Rotation", SettingKind::Int, FIELD(transform.rotationAngle), "0"},
    {"Transform", "Image Rotation Back Color", SettingKind::Colour, FIELD(transform.rotationBackColor), "000000"},
    {"Transform", "Do Image Resize", SettingKind::Byte, FIELD(transform.resize), "0"},
    {"Transform", "Image Width", SettingKind::Int, FIELD(transform.width), "0"},
    {"Transform", "Image Width Unit", SettingKind::Byte, FIELD(transform.widthUnit), "0"},
    {"Transform", "Image Height", SettingKind::Int, FIELD(transform.height), "0"},
    {"Transform", "Image Height Unit", SettingKind::Byte, FIELD(transform.heightUnit), "0"},
    {"Transform", "Keep Aspect Ratio", SettingKind::Byte, FIELD(transform.keepAspectRatio), "1", DefaultRule::WindowOnly},
    {"Transform", "Image Resize Type", SettingKind::Byte, FIELD(transform.resizeType), "0"},
    {"Transform", "Image Resize Algorithm", SettingKind::Byte, FIELD(transform.resizeAlgorithm), "3"},
    {"Transform", "Do Image Flip Horizontal", SettingKind::Byte, FIELD(transform.flipHorizontal), "0"},
    {"Transform", "Do Image Flip Vertical", SettingKind::Byte, FIELD(transform.flipVertical), "0"},
    {"Adjustment", "Do Image Color Correction", SettingKind::Byte, FIELD(adjustment.colorCorrection), "0"},
    {"Adjustment", "Image Brightness", SettingKind::Int, FIELD(adjustment.brightness), "0"},
    {"Adjustment", "Image Contrast", SettingKind::Int, FIELD(adjustment.contrast), "0"},
    {"Adjustment", "Image Gamma", SettingKind::Float, FIELD(adjustment.gamma), "1.0"},
    {"Adjustment", "Image Invert", SettingKind::Byte, FIELD(adjustment.invert), "0"},
    {"Adjustment", "Do Image Greyscale", SettingKind::Byte, FIELD(adjustment.greyscale), "0"},
    {"Adjustment", "Do Image Threshold", SettingKind::Byte, FIELD(adjustment.threshold), "0"},
    {"Adjustment", "Image Threshold", SettingKind::Int, FIELD(adjustment.thresholdLevel), "0"},
    {"Frame", "Do Frame", SettingKind::Byte, FIELD(frame.kind), "0"},
    {"Frame", "Solid Left", SettingKind::Int, FIELD(frame.left), "0"},
    {"Frame", "Solid Right", SettingKind::Int, FIELD(frame.right), "0"},
    {"Frame", "Solid Top", SettingKind::Int, FIELD(frame.top), "0"},
    {"Frame", "Solid Bottom", SettingKind::Int, FIELD(frame.bottom), "0"},
    {"Frame", "Solid Left Color", SettingKind::Colour, FIELD(frame.leftColor), "000000"},
    {"Frame", "Solid Right Color", SettingKind::Colour, FIELD(frame.rightColor), "000000"},
    {"Frame", "Solid Top Color", SettingKind::Colour, FIELD(frame.topColor), "000000"},
    {"Frame", "Solid Bottom Color", SettingKind::Colour, FIELD(frame.bottomColor), "000000"},
    {"Frame", "Solid Opacity", SettingKind::Int, FIELD(frame.opacity), "255"},
    {"Watermark", "Do Watermark", SettingKind::Byte, FIELD(watermark.kind), "0"},
    {"Watermark", "Text", SettingKind::Text, FIELD(watermark.text.content), "Converted with Tarnwick"},
    {"Watermark", "Fonts", SettingKind::Text, FIELD(watermark.text.fonts), "Arial,Tahoma,Verdana"},
    {"Watermark", "Font", SettingKind::Text, FIELD(watermark.text.font), "Arial"},
    {"Watermark", "Font Size", SettingKind::Int, FIELD(watermark.text.fontSize), "14"},
    {"Watermark", "Font Leading", SettingKind::Int, FIELD(watermark.text.leading), "0"},
    {"Watermark", "Font Colors", SettingKind::Text, FIELD(watermark.text.fontColors), "000000,FFFFFF,FF0000,FF8000,FFFF00,008000,00FFFF,0000FF,8000FF"},
    {"Watermark", "Font Color", SettingKind::Colour, FIELD(watermark.text.fontColor), "FFFFFF"},
    {"Watermark", "Font Style", SettingKind::Byte, FIELD(watermark.text.style), "0"},
    {"Watermark", "Font Effect", SettingKind::Byte, FIELD(watermark.text.effect), "0"},
    {"Watermark", "Text Antialiasing", SettingKind::Byte, FIELD(watermark.text.antialiasing), "0"},
    {"Watermark", "Text Alignment", SettingKind::Byte, FIELD(watermark.text.alignment), "0"},
    {"Watermark", "Text Padding", SettingKind::Int, FIELD(watermark.text.padding), "0"},
    {"Watermark", "Text Opacity", SettingKind::Int, FIELD(watermark.text.opacity), "255"},
    {"Watermark", "Back Colors", SettingKind::Text, FIELD(watermark.text.backColors), "000000,FFFFFF,FF0000,FF8000,FFFF00,008000,00FFFF,0000FF,8000FF"},
    {"Watermark", "Back Color", SettingKind::Colour, FIELD(watermark.text.backColor), "000000"},
    {"Watermark", "Back Opacity", SettingKind::Int, FIELD(watermark.text.backOpacity), "1"},
    {"Watermark", "Text Boundary", SettingKind::Byte, FIELD(watermark.text.boundary), "0"},
    {"Watermark", "Text Position", SettingKind::Byte, FIELD(watermark.text.position), "8"},
    {"Watermark", "Text X Offset", SettingKind::Int, FIELD(watermark.text.xOffset), "10"},
    {"Watermark", "Text Y Offset", SettingKind::Int, FIELD(watermark.text.yOffset), "10"},
    {"Watermark", "Text Rotation", SettingKind::Int, FIELD(watermark.text.rotation), "0"},
    {"Watermark", "Text Size", SettingKind::Byte, FIELD(watermark.text.sizing), "0"},
    {"Watermark", "Text Scale", SettingKind::Int, FIELD(watermark.text.scale), "10"},
    {"Watermark", "Image", SettingKind::Text, FIELD(watermark.image.path), ""},
    {"Watermark", "Image Greyscale", SettingKind::Byte, FIELD(watermark.image.greyscale), "0"},
    {"Watermark", "Image Opacity", SettingKind::Int, FIELD(watermark.image.opacity), "255"},
    {"Watermark", "Image Boundary", SettingKind::Byte, FIELD(watermark.image.boundary), "0"},
    {"Watermark", "Image Position", SettingKind::Byte, FIELD(watermark.image.position), "8"},
    {"Watermark", "Image X Offset", SettingKind::Int, FIELD(watermark.image.xOffset), "10"},
    {"Watermark", "Image Y Offset", SettingKind::Int, FIELD(watermark.image.yOffset), "10"},
    {"Watermark", "Image Rotation", SettingKind::Int, FIELD(watermark.image.rotation), "0"},
    {"Watermark", "Image Size", SettingKind::Byte, FIELD(watermark.image.sizing), "0"},
    {"Watermark", "Image Scale", SettingKind::Int, FIELD(watermark.image.scale), "10"},
    {"Advanced", "Filename Mask", SettingKind::Text, FIELD(advanced.filenameMask), "%filename%.%ext%"},
    {"Advanced", "File Timestamp", SettingKind::Byte, FIELD(advanced.fileTimestamp), "0"},
    {"Advanced", "Custom Timestamp", SettingKind::Int, FIELD(advanced.customTimestamp), "0", DefaultRule::Now},
    {"Advanced", "Existing Files", SettingKind::Byte, FIELD(advanced.existingFiles), "4", DefaultRule::WindowOnly},
    {"Advanced", "Out Folders History", SettingKind::Byte, FIELD(advanced.outFoldersHistory), "1"},
    {"Advanced", "Out Folders Number", SettingKind::Byte, FIELD(advanced.outFoldersNumber), "5"},
    {"Advanced", "Keep Subfolders", SettingKind::Byte, FIELD(advanced.keepSubfolders), "1"},
    {"Advanced", "Memory Budget", SettingKind::Int, FIELD(advanced.memoryBudget), "0"},
    {"File", "Recent Out Folders", SettingKind::Text, FIELD(file.recentOutFolders), ""},
    {"File", "Recent Files", SettingKind::Text, FIELD(file.recentFiles), ""},
    {"Privacy", "Clean Recent Files", SettingKind::Byte, FIELD(privacy.cleanRecentFiles), "0"},
};
// clang-format on

DesktopSize NoDesktop() { return {}; }
// Starts at the empty provider, and SetDesktopSizeProvider never stores null, so DefaultNumber
// calls it without a check; with the 0 × 0 size both centred rules give 100.
DesktopSize (*desktopSizeProvider)() = NoDesktop;

// Numbers of a row's default; the table's texts are decimal.
int32_t DefaultNumber(const SettingRow& row, DefaultSet set) {
  // Only Byte and Int rows reach here from ApplyDefault, so rules take effect only for integer
  // kinds; Float and Text rows always use their text.
  switch (row.rule) {
    // The seconds are narrowed to int32_t, the type every integer default passes through.
    case DefaultRule::Now: return static_cast<int32_t>(LocalSecondsNow());
    case DefaultRule::CentredX: {
      // 510 and 330 are the table's Window Width and Height defaults, so the window is centred at
      // its default size: a 1920-wide desktop gives (1920 − 510) / 2 = 705, and one 510 or
      // narrower, including the 0 of no provider, gives 100.
      const int w = desktopSizeProvider().width;
      return w > 510 ? (w - 510) / 2 : 100;
    }
    case DefaultRule::CentredY: {
      // A 1080-high desktop gives (1080 − 330) / 2 = 375.
      const int h = desktopSizeProvider().height;
      return h > 330 ? (h - 330) / 2 : 100;
    }
    // In the window set WindowOnly falls through to the row's text, so Keep Aspect Ratio is 1 and
    // Existing Files 4 there, while both are 0 in the console set.
    case DefaultRule::WindowOnly:
      if (set == DefaultSet::Console) return 0;
      break;
    case DefaultRule::Fixed: break;
  }
  // strtol in base 10 stops at the first non-digit and gives 0 when the text has no leading
  // number; "17" gives 17.
  return static_cast<int32_t>(std::strtol(row.defaultValue, nullptr, 10));
}

}  // namespace

// The span covers the static array in its written order, and the rows live for the whole program,
// so pointers to them stay valid.
std::span<const SettingRow> SettingRows() { return kRows; }

// A linear scan that returns the first match; the section must match as well, since keys such as
// Format occur in both Input and Output.
const SettingRow* FindSetting(std::string_view section, std::string_view key) {
  for (const SettingRow& row : kRows)
    if (EqualIgnoringCase(row.section, section) && EqualIgnoringCase(row.key, key)) return &row;
  return nullptr;
}

namespace {

// Yields the field only when the row's accessor returns T&, so an int32_t row asked for int8_t
// gives null instead of a reinterpreted field; every typed getter and setter below uses this null
// to skip rows of another type.
template <class T>
T* FieldIn(Settings& record, const SettingRow& row) {
  auto access = std::get_if<T& (*)(Settings&)>(&row.access);
  return access ? &(*access)(record) : nullptr;
}

}  // namespace

// std::visit calls whichever accessor the row holds on the global settings record and wraps the
// resulting address with the SettingField constructor for that pointer type, so the result equals
// only fields named as &settings.… and never fields of another record.
SettingField FieldOf(const SettingRow& row) {
  return std::visit([](auto access) { return SettingField(&access(settings)); }, row.access);
}

// Matches by address and rebuilds each row's field at every step, so the search is linear in the
// table; an empty SettingField or a field of another Settings record finds no row.
const SettingRow* SettingRowOf(SettingField field) {
  for (const SettingRow& row : kRows)
    if (FieldOf(row) == field) return &row;
  return nullptr;
}

// Reading another record goes through the same accessors, which only hand out a reference.
int32_t SettingInt(const Settings& from, const SettingRow& row) {
  // The const_cast only lets the accessor be called; the field is read here, never written. int8_t
  // fields are tried before int32_t ones, and float or text rows give 0. An 8-bit field is
  // sign-extended, so a stored -56 reads as -56, not 200.
  Settings& record = const_cast<Settings&>(from);
  if (auto f = FieldIn<int8_t>(record, row)) return *f;
  if (auto f = FieldIn<int32_t>(record, row)) return *f;
  return 0;
}

// Reads the program's own record.
int32_t SettingInt(const SettingRow& row) { return SettingInt(settings, row); }

// At most one branch runs, since the variant holds a single accessor. The int8_t cast keeps the
// low 8 bits: 200 is stored as -56 and 300 as 44. Float and text rows are left unchanged.
void SetSettingInt(const SettingRow& row, int32_t value) {
  if (auto f = FieldIn<int8_t>(settings, row)) *f = static_cast<int8_t>(value);
  if (auto f = FieldIn<int32_t>(settings, row)) *f = value;
}

// A row of any other type reads as 0.0f; an integer field is not converted.
float SettingFloat(const SettingRow& row) {
  auto f = FieldIn<float>(settings, row);
  return f ? *f : 0.0f;
}

void SetSettingFloat(const SettingRow& row, float value) {
  if (auto f = FieldIn<float>(settings, row)) *f = value;
}

// The function-local static gives non-string rows a reference that stays valid after the call, so
// callers may hold the result like a field reference.
const std::string& SettingText(const SettingRow& row) {
  static const std::string none;
  auto f = FieldIn<std::string>(settings, row);
  return f ? *f : none;
}

// The text is taken by value and moved into the field; rows of other types drop it.
void SetSettingText(const SettingRow& row, std::string value) {
  if (auto f = FieldIn<std::string>(settings, row)) *f = std::move(value);
}

// Float defaults go through strtof, so "1.0" becomes 1.0f. Text and Colour rows both receive the
// default text through SetSettingText, which writes only when the row's accessor returns
// std::string.
void ApplyDefault(const SettingRow& row, DefaultSet set) {
  switch (row.kind) {
    case SettingKind::Byte:
    case SettingKind::Int: SetSettingInt(row, DefaultNumber(row, set)); break;
    case SettingKind::Float: SetSettingFloat(row, std::strtof(row.defaultValue, nullptr)); break;
    case SettingKind::Text:
    case SettingKind::Colour: SetSettingText(row, row.defaultValue); break;
  }
}

// A row with a file default is copied with that text and the Fixed rule, so the original rule is
// bypassed: CFG gets 0 instead of 17, and X and Y get 100 instead of a centred position. With
// Fixed the Window set no longer changes the result.
void ApplyFileDefault(const SettingRow& row) {
  if (!row.fileDefault) return ApplyDefault(row, DefaultSet::Window);
  SettingRow fixed = row;
  fixed.defaultValue = row.fileDefault;
  fixed.rule = DefaultRule::Fixed;
  ApplyDefault(fixed, DefaultSet::Window);
}

// A null provider restores the 0 × 0 one, keeping desktopSizeProvider non-null.
void SetDesktopSizeProvider(DesktopSize (*provider)()) { desktopSizeProvider = provider ? provider : NoDesktop; }
