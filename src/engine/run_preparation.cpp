/*
 * Turns the stored settings and job into the one RunOptions a conversion takes. DescribeRun fills
 * the output section first, then lets PrepareOutputFormat add the format fields to it, and gives
 * up with nothing for an unknown extension before any other section is built. The helpers in the
 * anonymous namespace each copy one settings section, turning stored integers into enums with
 * AsValue and stored switches into bools. Some switches count as on for any non-zero value and
 * others only for exactly 1, so a stored 2 turns rotation on but leaves subfolders off.
 */
#include "engine/run_preparation.h"

#include "engine/formats/format_table.h"
#include "engine/formats/save_flags.h"
#include "engine/memory_budget.h"
#include "settings/settings_table.h"

namespace {

// Only the folder comes from the job; the format, extension, depth and save flags are left for
// PrepareOutputFormat to add.
OutputOptions Output(const Settings& s, const JobState& j) {
  OutputOptions output;
  output.folder = j.outputFolder;
  output.filenameMask = s.advanced.filenameMask;
  output.keepSubfolders = s.advanced.keepSubfolders == 1;
  output.timestamp = AsValue<FileTimestamp>(s.advanced.fileTimestamp);
  output.customTimestamp = s.advanced.customTimestamp;
  output.existing = AsValue<ExistingFiles>(s.advanced.existingFiles);
  return output;
}

TransformOptions Transform(const Settings& s) {
  TransformOptions transform;
  transform.rotation = {s.transform.rotate != 0, AsValue<RotationType>(s.transform.rotationType),
                        s.transform.rotationAngle, s.transform.rotationBackColor};
  // Positional aggregate: the values must stay in the field order of the resize options, or a
  // width could land in a height without any compile error.
  transform.resize = {s.transform.resize != 0,
                      s.transform.width,
                      AsValue<SizeUnit>(s.transform.widthUnit),
                      s.transform.height,
                      AsValue<SizeUnit>(s.transform.heightUnit),
                      s.transform.keepAspectRatio == 1,
                      AsValue<ResizeType>(s.transform.resizeType),
                      AsValue<ResizeAlgorithm>(s.transform.resizeAlgorithm)};
  transform.flip = {s.transform.flipHorizontal == 1, s.transform.flipVertical == 1};
  return transform;
}

AdjustmentOptions Adjustment(const Settings& s) {
  // Also positional, in the field order of AdjustmentOptions: switch, brightness, contrast, gamma,
  // invert, greyscale, threshold switch, threshold level.
  return {s.adjustment.colorCorrection != 0,
          s.adjustment.brightness,
          s.adjustment.contrast,
          s.adjustment.gamma,
          s.adjustment.invert != 0,
          s.adjustment.greyscale != 0,
          s.adjustment.threshold != 0,
          s.adjustment.thresholdLevel};
}

FrameOptions Frame(const Settings& s) {
  return {AsValue<FrameKind>(s.frame.kind),
          s.frame.left,
          s.frame.right,
          s.frame.top,
          s.frame.bottom,
          s.frame.leftColor,
          s.frame.rightColor,
          s.frame.topColor,
          s.frame.bottomColor,
          s.frame.opacity};
}

WatermarkOptions Watermark(const Settings& s) {
  WatermarkOptions watermark;
  watermark.kind = AsValue<WatermarkKind>(s.watermark.kind);
  // Both the text and the image parts are filled whatever `kind` is.
  TextWatermarkOptions& text = watermark.text;
  text.text = s.watermark.text.content;
  // Built by the same function the front ends use to load the font, so the request stored here
  // matches the font they loaded.
  text.font = WatermarkFontOf(s);
  text.leading = s.watermark.text.leading;
  text.colour = s.watermark.text.fontColor;
  text.antialiased = s.watermark.text.antialiasing != 0;
  text.alignment = AsValue<TextAlignment>(s.watermark.text.alignment);
  text.padding = s.watermark.text.padding;
  text.opacity = s.watermark.text.opacity;
  text.backColour = s.watermark.text.backColor;
  text.backOpacity = s.watermark.text.backOpacity;
  text.placement = {AsValue<Position>(s.watermark.text.position), s.watermark.text.xOffset, s.watermark.text.yOffset,
                    AsValue<Boundary>(s.watermark.text.boundary), s.watermark.text.rotation};
  ImageWatermarkOptions& image = watermark.image;
  image.path = s.watermark.image.path;
  image.greyscale = s.watermark.image.greyscale == 1;
  image.opacity = s.watermark.image.opacity;
  image.placement = {AsValue<Position>(s.watermark.image.position), s.watermark.image.xOffset,
                     s.watermark.image.yOffset, AsValue<Boundary>(s.watermark.image.boundary),
                     s.watermark.image.rotation};
  return watermark;
}

}  // namespace

bool PrepareOutputFormat(std::string_view extension, const Settings& from, OutputOptions& output) {
  const OutputFormat* format = FindOutputFormat(extension);
  if (!format) return false;
  const SettingRow* depthSetting = DepthSetting(*format);
  output.format = format;
  output.extension = format->extension;
  // A format with no depth setting gets 0, which the next line turns into an automatic depth.
  output.bitDepth = depthSetting ? SettingInt(from, *depthSetting) : 0;
  output.automaticDepth = output.bitDepth == 0;
  output.saveFlags = SaveFlags(*format, from);
  output.colourTable = AsValue<ColourTable>(from.output.bmpColorTable);
  return true;
}

WatermarkFontRequest WatermarkFontOf(const Settings& s) {
  return {s.watermark.text.font, s.watermark.text.fontSize, AsValue<TypefaceStyle>(s.watermark.text.style),
          AsValue<TypefaceEffect>(s.watermark.text.effect)};
}

std::optional<RunOptions> DescribeRun(const Settings& settings, const JobState& job) {
  RunOptions run;
  run.output = Output(settings, job);
  // Must follow Output(): that call assigns a whole new OutputOptions and would wipe the format
  // fields set here.
  if (!PrepareOutputFormat(job.outputExtension, settings, run.output)) return std::nullopt;
  run.transform = Transform(settings);
  run.adjustment = Adjustment(settings);
  run.frame = Frame(settings);
  run.watermark = Watermark(settings);
  run.numbers = {job.sequenceNumber, job.randomNumber};
  run.memoryBudget = ConfiguredMemoryBudget(settings.advanced.memoryBudget);
  run.threads = job.threads;
  run.shard = job.shard;
  // Both tests are exact: consoleMode must be 1 and the keyword must be "DEBUG" in that case.
  run.debugLines = job.consoleMode == 1 && job.runKeyword == "DEBUG";
  return run;
}
