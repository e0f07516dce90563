/*
 * Prepares the image and hands it, with a rendered text or picture watermark, to the placement
 * step; a null image or a run without a watermark passes through unchanged.
 */
#include "drawing/watermark_stage.h"

#include "drawing/image_watermark.h"
#include "drawing/text_watermark.h"
#include "engine/stages/watermark_placement.h"

Bitmap WatermarkStage(Bitmap bitmap, unsigned width, unsigned height, const FileState& file, const RunOptions& run) {
  const WatermarkOptions& watermark = run.watermark;
  if (!bitmap || watermark.kind == WatermarkKind::None) return bitmap;
  // Any depth other than 24 bits is converted first, so placement gets 24-bit pixels; a failed
  // conversion yields null.
  if (BitmapDepth(bitmap) != 24) bitmap.reset(FreeImage_ConvertTo24Bits(bitmap.get()));
  if (!bitmap) return nullptr;
  switch (watermark.kind) {
    case WatermarkKind::Text:
      return PlaceWatermark(std::move(bitmap), RenderTextWatermark(file, watermark.text, run.output.extension), width,
                            height, watermark.text.placement, run.frame);
    case WatermarkKind::Image:
      return PlaceWatermark(std::move(bitmap), RenderImageWatermark(watermark.image), width, height,
                            watermark.image.placement, run.frame);
    default: return bitmap;
  }
}
