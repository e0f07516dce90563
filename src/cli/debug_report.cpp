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

std::string Word(ValueList list, int value) { return WordOfValue(list, value); }
std::string Flag(int value) { return std::to_string(value); }
std::string Number(int value) { return std::to_string(value); }

std::string Gamma(float gamma) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(gamma));
  return text;
}

std::string ValueText(const SettingRow& row) {
  const auto list = ValueListOf(row.field);
  return list ? WordOfValue(*list, SettingInt(row)) : Number(SettingInt(row));
}

}  // namespace

std::vector<std::string> FormatReport(const OutputFormat& format) {
  const SettingRow& depth = *DepthSetting(format);
  std::vector<std::string> lines = {std::string(depth.key) + ": " + ValueText(depth)};
  for (const FormatOption& option : format.options)
    if (const SettingRow* row = OptionSetting(option))
      lines.push_back((option.reportLabel.empty() ? std::string(row->key) : std::string(option.reportLabel)) + ": " +
                      ValueText(*row));
  return lines;
}

std::vector<ReportLine> SettingsReport() {
  const Settings& s = settings;
  std::vector<ReportLine> r;
  auto line = [&](const std::string& text) { r.push_back({text, std::nullopt}); };
  auto checked = [&](const std::string& text, RunProblem check) { r.push_back({text, check}); };
  // Text and picture watermarks share their placement lines; the watermark's own check follows them.
  auto placement = [&](int boundary, int position, int x, int y, int rotation, int size, RunProblem check) {
    line("Watermark boundary: " + Word(ValueList::Boundary, boundary));
    line("Watermark position: " + Word(ValueList::Position, position));
    line("Watermark offset (x/y): " + Number(x) + "/" + Number(y));
    line("Watermark rotation: " + Number(rotation));
    checked("Watermark size/mode: " + Word(ValueList::Size, size), check);
  };

  if (s.doImageRotation) {
    line("Image Rotation Type: " + Word(ValueList::RotationType, s.imageRotationType));
    line("Image Rotation: " + Number(s.imageRotation));
    line("Image Rotation Back Color: " + s.imageRotationBackColor);
  }
  if (s.doImageResize) {
    checked("Width: " + Number(s.imageWidth) + " " + Word(ValueList::Unit, s.imageWidthUnit), RunProblem::ZeroWidth);
    checked("Height: " + Number(s.imageHeight) + " " + Word(ValueList::Unit, s.imageHeightUnit),
            RunProblem::ZeroHeight);
    line("Keep Aspect Ratio: " + Flag(s.keepAspectRatio));
    line("Image Resize Type: " + Word(ValueList::ResizeType, s.imageResizeType));
    line("Image Resize Algorithm: " + Word(ValueList::ResizeAlgorithm, s.imageResizeAlgorithm));
  }
  line("Flip Horizontal: " + Flag(s.doImageFlipHorizontal));
  line("Flip Vertical: " + Flag(s.doImageFlipVertical));
  if (s.doImageColorCorrection) {
    checked("Brightness: " + Number(s.imageBrightness), RunProblem::BrightnessOutOfRange);
    checked("Contrast: " + Number(s.imageContrast), RunProblem::ContrastOutOfRange);
    checked("Gamma: " + Gamma(s.imageGamma), RunProblem::GammaOutOfRange);
    line("Invert: " + Flag(s.imageInvert));
  }
  line("Greyscale: " + Flag(s.doImageGreyscale));
  if (s.doImageThreshold) line("Image Threshold: " + Number(s.imageThreshold));
  line("Frame: " + Word(ValueList::Frame, s.doFrame));
  if (s.doFrame == 1) {
    line("Frame left: " + Number(s.solidLeft));
    line("Frame right: " + Number(s.solidRight));
    line("Frame top: " + Number(s.solidTop));
    line("Frame bottom: " + Number(s.solidBottom));
    line("Frame left color: " + s.solidLeftColor);
    line("Frame right color: " + s.solidRightColor);
    line("Frame top color: " + s.solidTopColor);
    line("Frame bottom color: " + s.solidBottomColor);
    line("Frame opacity: " + Number(s.solidOpacity));
  }
  line("Watermark: " + Word(ValueList::Watermark, s.doWatermark));
  if (s.doWatermark == 1) {
    line("Watermark text: " + s.text);
    line("Watermark font: " + s.font);
    line("Watermark font size: " + Number(s.fontSize));
    line("Watermark font leading: " + Number(s.fontLeading));
    line("Watermark font color: " + s.fontColor);
    line("Watermark font style: " + Word(ValueList::FontStyle, s.fontStyle));
    line("Watermark font effect: " + Word(ValueList::FontEffect, s.fontEffect));
    line("Watermark text antialiasing: " + Flag(s.textAntialiasing));
    line("Watermark text alignment: " + Word(ValueList::Alignment, s.textAlignment));
    line("Watermark text padding: " + Number(s.textPadding));
    line("Watermark text opacity: " + Number(s.textOpacity));
    line("Watermark background color: " + s.backColor);
    line("Watermark background opacity: " + Number(s.backOpacity));
    placement(s.textBoundary, s.textPosition, s.textXOffset, s.textYOffset, s.textRotation, s.textSize,
              RunProblem::FontNotLoaded);
  } else if (s.doWatermark == 2) {
    line("Watermark image: " + s.image);
    line("Watermark greyscale: " + Flag(s.imageGreyscale));
    line("Watermark opacity: " + Number(s.imageOpacity));
    placement(s.imageBoundary, s.imagePosition, s.imageXOffset, s.imageYOffset, s.imageWatermarkRotation, s.imageSize,
              RunProblem::WatermarkImageMissing);
  }
  line("Filename Mask: " + s.filenameMask);
  line("File Timestamp: " + Word(ValueList::Timestamp, s.fileTimestamp));
  if (s.fileTimestamp == 2) line("Custom Timestamp: " + Number(s.customTimestamp));
  line("Keep Subfolders: " + Flag(s.keepSubfolders));
  return r;
}
