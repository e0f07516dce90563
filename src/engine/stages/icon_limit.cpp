/*
 * Stretches an image larger than a format's square limit to exactly that square.
 */
#include "engine/stages/icon_limit.h"

#include "engine/formats/format_table.h"

Bitmap IconLimitStage(Bitmap bitmap, unsigned& width, unsigned& height, const OutputOptions& output) {
  // Without a format the limit is 0 and the image is kept; 200 × 100 with a limit of 128 becomes
  // 128 × 128.
  const unsigned limit = output.format ? output.format->stretchAbove : 0;
  if (!bitmap || limit == 0 || (width <= limit && height <= limit)) return bitmap;
  width = height = limit;
  return Bitmap(FreeImage_Rescale(bitmap.get(), static_cast<int>(limit), static_cast<int>(limit), FILTER_BICUBIC));
}
