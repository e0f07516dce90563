#pragma once
// What the rest of the program asks of the drawing module (vantorel-drawing.so: the frame, the
// watermarks and their fonts, with Cairo, Pango and fontconfig). The module hands out one table of
// these entry points; the core reaches it through Drawing() (engine/drawing_module.h), so no name is
// defined on both sides and the module exports nothing else.
#include "drawing/font.h"
#include "engine/file_state.h"
#include "engine/run_options.h"
#include "platform/bitmap.h"

#include <optional>
#include <string>

struct DrawingInterface {
  // The frame and watermark stages; null when drawing fails.
  Bitmap (*drawFrame)(Bitmap bitmap, unsigned width, unsigned height, const FrameOptions& frame);
  Bitmap (*drawWatermark)(Bitmap bitmap, unsigned width, unsigned height, const FileState& file, const RunOptions& run);
  // The text watermark's font, loaded before a run and released after it.
  bool (*loadWatermarkFont)(const WatermarkFontRequest& request);
  void (*releaseWatermarkFont)();
  // The installed family a font name resolves to, as the watermark font loads it; none when the
  // name loads no font. The preferences check names with it, so they agree with the watermark.
  std::optional<std::string> (*fontFamily)(const std::string& name, double points, FontStyle style);
};

// The module's one exported function, looked up by this name.
inline constexpr const char* DrawingInterfaceName = "vantorel_drawing_interface";
using DrawingInterfaceEntry = const DrawingInterface*();
