#include "engine/bilevel_writer.h"

#include "engine/freeimage_io.h"
#include "platform/bitmap.h"

namespace {

// The greyscale stage's weights (FreeImage's Rec. 709 luma), in integers.
bool IsDark(const RGBQUAD& c) { return 2126 * c.rgbRed + 7152 * c.rgbGreen + 722 * c.rgbBlue < 128 * 10000; }

}  // namespace

bool WriteBilevel(FIBITMAP* dib, FREE_IMAGE_FORMAT format, int flags, const std::string& path) {
  if (!dib) return false;
  if (FreeImage_GetImageType(dib) != FIT_BITMAP || FreeImage_GetBPP(dib) != 1)
    return SaveWithFreeImage(format, dib, flags, path);
  const bool setIsDark = format != FIF_WBMP;
  const RGBQUAD* palette = FreeImage_GetPalette(dib);
  // Each bit becomes whether the entry it selects has the colour of a set bit, eight at a time.
  const BYTE whereSet = IsDark(palette[1]) == setIsDark ? 0xFF : 0x00;
  const BYTE whereClear = IsDark(palette[0]) == setIsDark ? 0xFF : 0x00;
  if (whereSet == 0xFF && whereClear == 0x00) return SaveWithFreeImage(format, dib, flags, path);

  const Bitmap copy(FreeImage_Clone(dib));
  if (!copy) return false;
  const unsigned bytes = FreeImage_GetLine(copy.get());
  for (unsigned y = 0; y < FreeImage_GetHeight(copy.get()); ++y) {
    BYTE* row = FreeImage_GetScanLine(copy.get(), static_cast<int>(y));
    for (unsigned i = 0; i < bytes; ++i) row[i] = static_cast<BYTE>((row[i] & whereSet) | (~row[i] & whereClear));
  }
  // The palette says what the bits now mean, so the copy is still the same image.
  const RGBQUAD black{0, 0, 0, 0}, white{255, 255, 255, 0};
  FreeImage_GetPalette(copy.get())[0] = setIsDark ? white : black;
  FreeImage_GetPalette(copy.get())[1] = setIsDark ? black : white;
  return SaveWithFreeImage(format, copy.get(), flags, path);
}
