/*
 * Encodes the canvas as PNG in memory and decodes that with FreeImage; a failed encoding yields
 * null.
 */
#include "drawing/drawing_handover.h"

#include "drawing/canvas_png.h"
#include "engine/writers/freeimage_io.h"

Bitmap CanvasToBitmap(const Canvas& canvas) {
  const std::vector<uint8_t> png = EncodePng(canvas);
  if (png.empty()) return nullptr;
  return DecodeFromMemory(FIF_PNG, png.data(), png.size());
}
