/*
 * Shrinks ICO output that is larger than 128 pixels on either side, and keeps the caller's width
 * and height in step with the new image.
 */
#include "engine/icon_limit.h"

Bitmap IconLimitStage(Bitmap bitmap, unsigned& width, unsigned& height, const OutputOptions& output) {
  constexpr unsigned kLimit = 128;
  // A null bitmap, any other extension, or an image within 128 on both sides is passed through
  // unchanged.
  if (!bitmap || output.extension != "ico" || (width <= kLimit && height <= kLimit)) return bitmap;
  width = height = kLimit;
  return Bitmap(FreeImage_Rescale(bitmap.get(), kLimit, kLimit, FILTER_BICUBIC));
}
