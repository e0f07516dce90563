/*
 * Turns any FreeImage bitmap into 8-bit RGBA rows from the top. Standard bitmaps are converted to
 * 32-bit BGRA and copied channel by channel. Every other image type is converted to RGBA floats
 * and clamped to 0..1. Each converted copy is held in a Bitmap for the length of the call. Sized
 * allocates the result and refuses a zero width or height.
 */
#include "engine/preview/shown_image.h"

#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>

namespace {

// Clamp, then round to nearest: 0.5 gives 128, and 1.7 gives 255.
uint8_t Level(float value) {
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): clamped first, never negative
  return static_cast<uint8_t>(std::clamp(value, 0.0F, 1.0F) * 255.0F + 0.5F);
}

std::optional<ShownImage> Sized(FIBITMAP* dib) {
  ShownImage shown;
  shown.width = FreeImage_GetWidth(dib);
  shown.height = FreeImage_GetHeight(dib);
  if (shown.width == 0 || shown.height == 0) return std::nullopt;
  shown.rgba.resize(size_t{shown.width} * shown.height * 4);
  return shown;
}

// FreeImage's 32-bit rows hold blue, green, red, alpha, the bottom row first.
std::optional<ShownImage> FromBgra(FIBITMAP* bgra) {
  std::optional<ShownImage> shown = Sized(bgra);
  if (!shown) return std::nullopt;
  for (unsigned y = 0; y < shown->height; ++y) {
    // FreeImage stores rows bottom first, so with a height of 3, output row 0 comes from scanline
    // 2.
    const BYTE* in = FreeImage_GetScanLine(bgra, shown->height - 1 - y);
    uint8_t* out = shown->rgba.data() + size_t{y} * shown->width * 4;
    for (unsigned x = 0; x < shown->width; ++x, in += 4, out += 4) {
      // FI_RGBA_* name where each channel sits in this build's pixel order, so the output is red,
      // green, blue, alpha either way.
      out[0] = in[FI_RGBA_RED];
      out[1] = in[FI_RGBA_GREEN];
      out[2] = in[FI_RGBA_BLUE];
      out[3] = in[FI_RGBA_ALPHA];
    }
  }
  return shown;
}

std::optional<ShownImage> FromFloats(FIBITMAP* rgbaf) {
  std::optional<ShownImage> shown = Sized(rgbaf);
  if (!shown) return std::nullopt;
  for (unsigned y = 0; y < shown->height; ++y) {
    const auto* in = reinterpret_cast<const FIRGBAF*>(FreeImage_GetScanLine(rgbaf, shown->height - 1 - y));
    uint8_t* out = shown->rgba.data() + size_t{y} * shown->width * 4;
    for (unsigned x = 0; x < shown->width; ++x, ++in, out += 4) {
      out[0] = Level(in->red);
      out[1] = Level(in->green);
      out[2] = Level(in->blue);
      out[3] = Level(in->alpha);
    }
  }
  return shown;
}

}  // namespace

std::optional<ShownImage> ShownFromBitmap(FIBITMAP* dib) {
  // A bitmap without pixels (header only) cannot be shown.
  if (!dib || !FreeImage_HasPixels(dib)) return std::nullopt;
  if (FreeImage_GetImageType(dib) == FIT_BITMAP) {
    // The conversion yields null on failure, which gives no image.
    const Bitmap bgra(FreeImage_ConvertTo32Bits(dib));
    return bgra ? FromBgra(bgra.get()) : std::nullopt;
  }
  // 16 bits per channel, grey levels and floats all become floats from 0 to 1 first.
  const Bitmap rgbaf(FreeImage_ConvertToRGBAF(dib));
  return rgbaf ? FromFloats(rgbaf.get()) : std::nullopt;
}
