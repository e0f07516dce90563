#pragma once
// Everything a run converts with, described once before it starts and never changed while it runs:
// the worker, the pipeline, every stage, the naming and every writer take it as an argument. Files
// converted at once share it without locking because nothing writes to it; what belongs to one
// file is in that file's own FileState. The front ends make it from their settings and job
// (run_preparation.h).
#include "settings/setting_values.h"
#include "settings/shard.h"

#include <cstdint>
#include <string>

struct OutputFormat;

// Where and how the outputs are written and named.
struct OutputOptions {
  const OutputFormat* format = nullptr;  // the format's row (engine/formats/format_table.h)
  std::string extension;                 // of the output format: lower case, no dot
  int32_t bitDepth = 0;                  // the format's depth setting; 0 when each file's depth follows its source
  bool automaticDepth = true;
  int32_t saveFlags = 0;                             // for FreeImage, from the format's options
  ColourTable colourTable = ColourTable::Automatic;  // of 8-bit bmp outputs
  std::string folder;                                // ending in "/"
  std::string filenameMask;                          // as set; empty for "%filename%.%ext%"
  bool keepSubfolders = false;
  FileTimestamp timestamp = FileTimestamp::Current;
  int32_t customTimestamp = 0;  // local seconds since 1970, for FileTimestamp::Custom
  // What becomes of an output that exists already. The window settles Ask before its run starts; a run
  // that meets it anyway replaces, as it did before it could be asked.
  ExistingFiles existing = ExistingFiles::Replace;
};

struct RotationOptions {
  bool on = false;
  RotationType type = RotationType::Simple;
  int32_t angle = 0;       // degrees; only 1..359 rotate
  std::string backColour;  // "RRGGBB" of the corners a simple rotation uncovers
};

struct ResizeOptions {
  bool on = false;
  int32_t width = 0;
  SizeUnit widthUnit = SizeUnit::Pixels;
  int32_t height = 0;
  SizeUnit heightUnit = SizeUnit::Pixels;
  bool keepAspectRatio = false;
  ResizeType type = ResizeType::AllImages;
  ResizeAlgorithm algorithm = ResizeAlgorithm::Bicubic;
};

struct FlipOptions {
  bool horizontal = false;
  bool vertical = false;
};

struct TransformOptions {
  RotationOptions rotation;
  ResizeOptions resize;
  FlipOptions flip;
};

struct AdjustmentOptions {
  bool colourCorrection = false;  // brightness, contrast, gamma and invert together
  int32_t brightness = 0;
  int32_t contrast = 0;
  float gamma = 1;
  bool invert = false;
  bool greyscale = false;
  bool threshold = false;
  int32_t thresholdLevel = 0;  // its low 8 bits count
};

struct FrameOptions {
  FrameKind kind = FrameKind::None;
  int32_t left = 0, right = 0, top = 0, bottom = 0;              // band widths in pixels
  std::string leftColour, rightColour, topColour, bottomColour;  // "RRGGBB"
  int32_t opacity = 255;
};

// Where a watermark goes: one of nine places in its boundary, the offsets from the chosen edges and
// a rotation in degrees.
struct WatermarkPlacement {
  Position position = Position::TopLeft;
  int32_t xOffset = 0;
  int32_t yOffset = 0;
  Boundary boundary = Boundary::Image;
  int32_t rotation = 0;
};

// The font a text watermark is drawn in.
struct WatermarkFontRequest {
  std::string name;
  int32_t size = 0;  // points
  TypefaceStyle style = TypefaceStyle::Regular;
  TypefaceEffect effect = TypefaceEffect::None;
};

struct TextWatermarkOptions {
  std::string text;  // with tokens and "%eol%" line breaks
  WatermarkFontRequest font;
  int32_t leading = 0;
  std::string colour;  // "RRGGBB"
  bool antialiased = false;
  TextAlignment alignment = TextAlignment::Left;
  int32_t padding = 0;
  int32_t opacity = 255;
  std::string backColour;
  int32_t backOpacity = 0;
  WatermarkPlacement placement;
};

struct ImageWatermarkOptions {
  std::string path;
  bool greyscale = false;
  int32_t opacity = 255;
  WatermarkPlacement placement;
};

struct WatermarkOptions {
  WatermarkKind kind = WatermarkKind::None;
  TextWatermarkOptions text;
  ImageWatermarkOptions image;
};

// The "%n%" and "%rnd%" values of the run's first written file.
struct NamingNumbers {
  int64_t sequence = 1;
  int32_t random = 1;
};

struct RunOptions {
  OutputOptions output;
  TransformOptions transform;
  AdjustmentOptions adjustment;
  FrameOptions frame;
  WatermarkOptions watermark;
  NamingNumbers numbers;
  uint64_t memoryBudget = UINT64_MAX;  // bytes the files converted at once may need together
  int32_t threads = 0;                 // files converted at once; 0 for one per available core
  // Only this shard's stretch of the input is converted, and every file takes the "%n%" and "%rnd%"
  // of its place in the whole input, so that a file that fails in one shard cannot move the numbers
  // of another. The whole input is numbered by the files written, as always.
  Shard shard;
  bool debugLines = false;  // each file's "Processing:", "Saving As:" and outcome lines
  // An output whose target is one of the run's own inputs fails instead of replacing it: window runs
  // in which the user did not agree to replace sources.
  bool sparesInputs = false;
};
