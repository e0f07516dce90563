#include "engine/run_preparation.h"

#include "engine/memory_budget.h"
#include "engine/output_job.h"

namespace {

OutputOptions Output(const Settings& s, const JobState& j) {
  OutputOptions output;
  output.folder = j.outputFolder;
  output.filenameMask = s.filenameMask;
  output.keepSubfolders = s.keepSubfolders == 1;
  output.timestamp = AsValue<FileTimestamp>(s.fileTimestamp);
  output.customTimestamp = s.customTimestamp;
  return output;
}

TransformOptions Transform(const Settings& s) {
  TransformOptions transform;
  transform.rotation = {s.doImageRotation != 0, AsValue<RotationType>(s.imageRotationType), s.imageRotation,
                        s.imageRotationBackColor};
  transform.resize = {s.doImageResize != 0,
                      s.imageWidth,
                      AsValue<SizeUnit>(s.imageWidthUnit),
                      s.imageHeight,
                      AsValue<SizeUnit>(s.imageHeightUnit),
                      s.keepAspectRatio == 1,
                      AsValue<ResizeType>(s.imageResizeType),
                      AsValue<ResizeAlgorithm>(s.imageResizeAlgorithm)};
  transform.flip = {s.doImageFlipHorizontal == 1, s.doImageFlipVertical == 1};
  return transform;
}

AdjustmentOptions Adjustment(const Settings& s) {
  return {s.doImageColorCorrection != 0, s.imageBrightness,       s.imageContrast, s.imageGamma, s.imageInvert != 0,
          s.doImageGreyscale != 0,       s.doImageThreshold != 0, s.imageThreshold};
}

FrameOptions Frame(const Settings& s) {
  return {AsValue<FrameKind>(s.doFrame),
          s.solidLeft,
          s.solidRight,
          s.solidTop,
          s.solidBottom,
          s.solidLeftColor,
          s.solidRightColor,
          s.solidTopColor,
          s.solidBottomColor,
          s.solidOpacity};
}

WatermarkOptions Watermark(const Settings& s) {
  WatermarkOptions watermark;
  watermark.kind = AsValue<WatermarkKind>(s.doWatermark);
  TextWatermarkOptions& text = watermark.text;
  text.text = s.text;
  text.font = WatermarkFontOf(s);
  text.leading = s.fontLeading;
  text.colour = s.fontColor;
  text.antialiased = s.textAntialiasing != 0;
  text.alignment = AsValue<TextAlignment>(s.textAlignment);
  text.padding = s.textPadding;
  text.opacity = s.textOpacity;
  text.backColour = s.backColor;
  text.backOpacity = s.backOpacity;
  text.placement = {AsValue<Position>(s.textPosition), s.textXOffset, s.textYOffset, AsValue<Boundary>(s.textBoundary),
                    s.textRotation};
  ImageWatermarkOptions& image = watermark.image;
  image.path = s.image;
  image.greyscale = s.imageGreyscale == 1;
  image.opacity = s.imageOpacity;
  image.placement = {AsValue<Position>(s.imagePosition), s.imageXOffset, s.imageYOffset,
                     AsValue<Boundary>(s.imageBoundary), s.imageWatermarkRotation};
  return watermark;
}

}  // namespace

WatermarkFontRequest WatermarkFontOf(const Settings& s) {
  return {s.font, s.fontSize, AsValue<TypefaceStyle>(s.fontStyle), AsValue<TypefaceEffect>(s.fontEffect)};
}

std::optional<RunOptions> DescribeRun(const Settings& settings, const JobState& job) {
  RunOptions run;
  run.output = Output(settings, job);
  if (!PrepareOutputFormat(job.outputExtension, settings, run.output)) return std::nullopt;
  run.transform = Transform(settings);
  run.adjustment = Adjustment(settings);
  run.frame = Frame(settings);
  run.watermark = Watermark(settings);
  run.numbers = {job.sequenceNumber, job.randomNumber};
  run.memoryBudget = ConfiguredMemoryBudget(settings.memoryBudget);
  run.threads = job.threads;
  run.shard = job.shard;
  run.debugLines = job.consoleMode == 1 && job.runKeyword == "DEBUG";
  run.sparesInputs = job.sparesInputs;
  return run;
}
