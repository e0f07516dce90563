/*
 * Holds the three tonal stages, each returning its input when it is null or its option is off.
 * Deeper images are converted to 24-bit before FreeImage works on them, and a failed conversion
 * makes the stage return null. Greyscale and threshold return a new bitmap; colour adjustment
 * changes the bitmap in place.
 */
#include "engine/stages/tone_stages.h"

namespace {

// Floating-point and 16-bit-per-channel images go through the tonal stages as 24-bit.
Bitmap AtMost32Bits(Bitmap bitmap) {
  if (BitmapDepth(bitmap) > 32) bitmap.reset(FreeImage_ConvertTo24Bits(bitmap.get()));
  return bitmap;
}

}  // namespace

Bitmap ColourAdjustmentStage(Bitmap bitmap, const AdjustmentOptions& adjustment) {
  if (!bitmap || !adjustment.colourCorrection) return bitmap;
  const unsigned depth = BitmapDepth(bitmap);
  // Unlike the other two stages, this one also converts 1- and 4-bit images, since the adjustment
  // is applied only from 8 bits up.
  if (depth < 8 || depth > 32) bitmap.reset(FreeImage_ConvertTo24Bits(bitmap.get()));
  if (!bitmap) return nullptr;
  FreeImage_AdjustColors(bitmap.get(), adjustment.brightness, adjustment.contrast, adjustment.gamma, adjustment.invert);
  return bitmap;
}

Bitmap GreyscaleStage(Bitmap bitmap, const AdjustmentOptions& adjustment) {
  if (!bitmap || !adjustment.greyscale) return bitmap;
  bitmap = AtMost32Bits(std::move(bitmap));
  return bitmap ? Bitmap(FreeImage_ConvertToGreyscale(bitmap.get())) : nullptr;
}

Bitmap ThresholdStage(Bitmap bitmap, const AdjustmentOptions& adjustment) {
  if (!bitmap || !adjustment.threshold) return bitmap;
  bitmap = AtMost32Bits(std::move(bitmap));
  // The cast keeps the low byte: a level of 300 thresholds at 44.
  return bitmap ? Bitmap(FreeImage_Threshold(bitmap.get(), static_cast<BYTE>(adjustment.thresholdLevel))) : nullptr;
}
