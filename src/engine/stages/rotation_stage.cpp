/*
 * Rotates a bitmap with FreeImage, returning the bitmap it was given when rotation is off or the
 * angle is outside 1..359. Bitmaps at 16 bits or less, or deeper than 32 bits, are first converted
 * to 24-bit, and a failed conversion gives null.
 */
#include "engine/stages/rotation_stage.h"

#include "settings/colour.h"

Bitmap RotationStage(Bitmap bitmap, const RotationOptions& rotation) {
  if (!bitmap || !rotation.on) return bitmap;
  const int angle = rotation.angle;
  if (angle <= 0 || angle >= 360) return bitmap;
  const unsigned depth = BitmapDepth(bitmap);
  // A 24- or 32-bit bitmap passes as it is; an 8-bit palette image becomes 24-bit.
  if (depth <= 16 || depth > 32) bitmap.reset(FreeImage_ConvertTo24Bits(bitmap.get()));
  if (!bitmap) return nullptr;

  switch (rotation.type) {
    case RotationType::Simple: {
      const Colour back = HexToColour(rotation.backColour);
      // Zero-initialised, so the reserved byte stays 0 and only red, green and blue come from the
      // colour.
      RGBQUAD colour{};
      colour.rgbRed = back.red;
      colour.rgbGreen = back.green;
      colour.rgbBlue = back.blue;
      return Bitmap(FreeImage_Rotate(bitmap.get(), angle, &colour));
    }
    case RotationType::Advanced:
      // With the mask FreeImage leaves the uncovered corners black instead of filling them with
      // mirrored image content.
      return Bitmap(
          FreeImage_RotateEx(bitmap.get(), angle, 0, 0, BitmapWidth(bitmap) / 2.0, BitmapHeight(bitmap) / 2.0, TRUE));
    default: return bitmap;
  }
}
