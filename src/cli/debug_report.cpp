/*
 * Turns the current settings into the labelled lines that a debug console run prints. FormatReport
 * reads the chosen output format's bit depth and its own options from the settings table. It shows
 * a value as its keyword when the field has a value list, and as a number otherwise.
 * SettingsReport walks the global settings group by group and pairs some lines with the check the
 * console runs right after them, so the order of the lines is also the order of the checks. A
 * group that is switched off gives only its switch line or no line at all.
 */
#include "cli/debug_report.h"

#include "engine/drawing_module.h"
#include "engine/formats/format_table.h"
#include "engine/run_preparation.h"
#include "platform/file_status.h"
#include "settings/settings.h"
#include "settings/settings_table.h"
#include "settings/value_keywords.h"

#include <cstdio>

namespace {

// Word goes through WordOfValue for keyword lists. Flag and Number both print the stored integer
// in decimal, so a flag reads as it is stored, such as 1 for on.
std::string Word(ValueList list, int value) { return WordOfValue(list, value); }
std::string Flag(int value) { return std::to_string(value); }
std::string Number(int value) { return std::to_string(value); }

// Gamma is printed with two decimals, so 1.0 becomes "1.00" and 0.5 becomes "0.50".
std::string Gamma(float gamma) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(gamma));
  return text;
}

// Looks up the row's field for a value list. With a list, the stored integer is shown as its
// keyword; without one, it is shown as a decimal number, such as "24" for a depth field that has
// no list.
std::string ValueText(const SettingRow& row) {
  const auto list = ValueListOf(FieldOf(row));
  return list ? WordOfValue(*list, SettingInt(row)) : Number(SettingInt(row));
}

}  // namespace

// The first line is always the format's bit depth, labelled with its setting row's key. The depth
// row is dereferenced directly, so every format passed here must have one.
std::vector<std::string> FormatReport(const OutputFormat& format) {
  const SettingRow& depth = *DepthSetting(format);
  std::vector<std::string> lines = {std::string(depth.key) + ": " + ValueText(depth)};
  // Options whose setting lookup gives null are left out. A non-empty reportLabel replaces the
  // row's key as the label.
  for (const FormatOption& option : format.options)
    if (const SettingRow* row = OptionSetting(option))
      lines.push_back((option.reportLabel.empty() ? std::string(row->key) : std::string(option.reportLabel)) + ": " +
                      ValueText(*row));
  return lines;
}

// Reads the global settings through s. Nothing here runs a check; it only records which check
// belongs after which line.
std::vector<ReportLine> SettingsReport() {
  const Settings& s = settings;
  std::vector<ReportLine> r;
  // line adds an unchecked entry. checked adds one whose check the console runs right after the
  // line, whether or not the line is printed.
  auto line = [&](const std::string& text) { r.push_back({text, std::nullopt}); };
  auto checked = [&](const std::string& text, RunProblem check) { r.push_back({text, check}); };
  // Text and picture watermarks share their placement lines; the watermark's own check follows them.
  auto placement = [&](int boundary, int position, int x, int y, int rotation, int size, RunProblem check) {
    // The size line is the last placement line, so the watermark's own check (font loaded or image
    // present) comes after every placement line.
    line("Watermark boundary: " + Word(ValueList::Boundary, boundary));
    line("Watermark position: " + Word(ValueList::Position, position));
    line("Watermark offset (x/y): " + Number(x) + "/" + Number(y));
    line("Watermark rotation: " + Number(rotation));
    checked("Watermark size/mode: " + Word(ValueList::Size, size), check);
  };

  // Rotation, resizing, colour correction and the threshold print their details only while their
  // switch is on. With colour correction off, for example, the brightness, contrast and gamma
  // checks are not in the list at all.
  if (s.transform.rotate) {
    line("Image Rotation Type: " + Word(ValueList::RotationType, s.transform.rotationType));
    line("Image Rotation: " + Number(s.transform.rotationAngle));
    line("Image Rotation Back Color: " + s.transform.rotationBackColor);
  }
  if (s.transform.resize) {
    // Width is checked before the height line is added, so a zero width stops the run before the
    // height is looked at.
    checked("Width: " + Number(s.transform.width) + " " + Word(ValueList::Unit, s.transform.widthUnit),
            RunProblem::ZeroWidth);
    checked("Height: " + Number(s.transform.height) + " " + Word(ValueList::Unit, s.transform.heightUnit),
            RunProblem::ZeroHeight);
    line("Keep Aspect Ratio: " + Flag(s.transform.keepAspectRatio));
    line("Image Resize Type: " + Word(ValueList::ResizeType, s.transform.resizeType));
    line("Image Resize Algorithm: " + Word(ValueList::ResizeAlgorithm, s.transform.resizeAlgorithm));
  }
  // The flips and greyscale are printed in every run as their stored flags.
  line("Flip Horizontal: " + Flag(s.transform.flipHorizontal));
  line("Flip Vertical: " + Flag(s.transform.flipVertical));
  if (s.adjustment.colorCorrection) {
    checked("Brightness: " + Number(s.adjustment.brightness), RunProblem::BrightnessOutOfRange);
    checked("Contrast: " + Number(s.adjustment.contrast), RunProblem::ContrastOutOfRange);
    checked("Gamma: " + Gamma(s.adjustment.gamma), RunProblem::GammaOutOfRange);
    line("Invert: " + Flag(s.adjustment.invert));
  }
  line("Greyscale: " + Flag(s.adjustment.greyscale));
  if (s.adjustment.threshold) line("Image Threshold: " + Number(s.adjustment.thresholdLevel));
  line("Frame: " + Word(ValueList::Frame, s.frame.kind));
  // Frame details follow only for frame kind 1, the value the --FR-SOLID-* size options switch on.
  // Any other kind prints just the Frame line.
  if (s.frame.kind == 1) {
    line("Frame left: " + Number(s.frame.left));
    line("Frame right: " + Number(s.frame.right));
    line("Frame top: " + Number(s.frame.top));
    line("Frame bottom: " + Number(s.frame.bottom));
    line("Frame left color: " + s.frame.leftColor);
    line("Frame right color: " + s.frame.rightColor);
    line("Frame top color: " + s.frame.topColor);
    line("Frame bottom color: " + s.frame.bottomColor);
    line("Frame opacity: " + Number(s.frame.opacity));
  }
  line("Watermark: " + Word(ValueList::Watermark, s.watermark.kind));
  // Kind 1 is the text watermark and kind 2 the picture, as --WM-TEXT and --WM-IMAGE set them. Any
  // other kind prints only the Watermark line and adds no watermark check.
  if (s.watermark.kind == 1) {
    line("Watermark text: " + s.watermark.text.content);
    line("Watermark font: " + s.watermark.text.font);
    line("Watermark font size: " + Number(s.watermark.text.fontSize));
    line("Watermark font leading: " + Number(s.watermark.text.leading));
    line("Watermark font color: " + s.watermark.text.fontColor);
    line("Watermark font style: " + Word(ValueList::FontStyle, s.watermark.text.style));
    line("Watermark font effect: " + Word(ValueList::FontEffect, s.watermark.text.effect));
    line("Watermark text antialiasing: " + Flag(s.watermark.text.antialiasing));
    line("Watermark text alignment: " + Word(ValueList::Alignment, s.watermark.text.alignment));
    line("Watermark text padding: " + Number(s.watermark.text.padding));
    line("Watermark text opacity: " + Number(s.watermark.text.opacity));
    line("Watermark background color: " + s.watermark.text.backColor);
    line("Watermark background opacity: " + Number(s.watermark.text.backOpacity));
    // The text watermark's check is that its font loaded, and it runs after the size line.
    placement(s.watermark.text.boundary, s.watermark.text.position, s.watermark.text.xOffset, s.watermark.text.yOffset,
              s.watermark.text.rotation, s.watermark.text.sizing, RunProblem::FontNotLoaded);
  } else if (s.watermark.kind == 2) {
    line("Watermark image: " + s.watermark.image.path);
    line("Watermark greyscale: " + Flag(s.watermark.image.greyscale));
    line("Watermark opacity: " + Number(s.watermark.image.opacity));
    placement(s.watermark.image.boundary, s.watermark.image.position, s.watermark.image.xOffset,
              s.watermark.image.yOffset, s.watermark.image.rotation, s.watermark.image.sizing,
              RunProblem::WatermarkImageMissing);
  }
  // The naming lines close the report and carry no checks, so any refusal from this list is met
  // before them.
  line("Filename Mask: " + s.advanced.filenameMask);
  line("File Timestamp: " + Word(ValueList::Timestamp, s.advanced.fileTimestamp));
  // The custom time is printed only when the timestamp setting holds 2.
  if (s.advanced.fileTimestamp == 2) line("Custom Timestamp: " + Number(s.advanced.customTimestamp));
  line("Existing Files: " + Word(ValueList::Existing, s.advanced.existingFiles));
  // --NO-SUBFOLDERS stores 0 in this field, so this line shows 0 when that option was given.
  line("Keep Subfolders: " + Flag(s.advanced.keepSubfolders));
  return r;
}
