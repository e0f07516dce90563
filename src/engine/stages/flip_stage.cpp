/*
 * Mirrors a bitmap in place with FreeImage, skipping a null bitmap.
 */
#include "engine/stages/flip_stage.h"

void FlipStage(const Bitmap& bitmap, const FlipOptions& flip) {
  if (!bitmap) return;
  if (flip.horizontal) FreeImage_FlipHorizontal(bitmap.get());
  if (flip.vertical) FreeImage_FlipVertical(bitmap.get());
}
