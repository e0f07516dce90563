#pragma once
// Drawing (Cairo, Pango, fontconfig) lives in a module of its own (vantorel-drawing.so), opened the
// first time a run draws a frame or a watermark or loads the watermark font, so that other runs
// never load those libraries. The executable defines the drawing functions the rest of the program
// calls (FrameStage, WatermarkStage, LoadWatermarkFont, ReleaseWatermarkFont) and forwards them to
// the module; tests link the drawing code itself instead.
#include "engine/file_state.h"
#include "engine/run_options.h"
#include "platform/bitmap.h"

struct DrawingEntries {
  Bitmap (*frameStage)(Bitmap bitmap, unsigned width, unsigned height, const FrameOptions& frame);
  Bitmap (*watermarkStage)(Bitmap bitmap, unsigned width, unsigned height, const FileState& file,
                           const RunOptions& run);
  bool (*loadWatermarkFont)(const WatermarkFontRequest& request);
  void (*releaseWatermarkFont)();
};

// The module's one entry point, looked up by this name.
inline constexpr const char* DrawingEntryName = "vantorel_drawing_entries";
using DrawingEntry = const DrawingEntries*();
