#pragma once
// Drawing lives in a module of its own (vantorel-drawing.so), opened the first time a run draws a
// frame or a watermark, loads the watermark font or checks a font name, so that other runs never
// load Cairo, Pango or fontconfig.
#include "drawing/drawing_interface.h"

// The module's entry points, the module opened on the first call. Where it cannot be opened (said
// once on standard error, naming its path), entry points that draw nothing and load no font, so
// that a run needing them fails as with a missing font.
const DrawingInterface& Drawing();

// Releases the watermark font however a run ends. Opens nothing: only an open module holds a font.
void ReleaseLoadedWatermarkFont();
// Frees the watermark font however the run that loaded it ends.
struct WatermarkFontRelease {
  WatermarkFontRelease() = default;
  WatermarkFontRelease(const WatermarkFontRelease&) = delete;
  WatermarkFontRelease& operator=(const WatermarkFontRelease&) = delete;
  ~WatermarkFontRelease() { ReleaseLoadedWatermarkFont(); }
};

// A program that links the drawing code itself (the tests of that code) hands its entry points over
// before it first draws: the pipeline then draws with the same code and the same font as the
// program's own calls, and the module is never opened.
void UseLinkedDrawing(const DrawingInterface& linked);
