#include "engine/writers/bilevel_writer.h"

#include "engine/writers/freeimage_io.h"
#include "platform/bitmap.h"
#include "platform/replacing_file.h"

#include <cstdint>
#include <new>
#include <vector>

namespace {

// The greyscale stage's weights (FreeImage's Rec. 709 luma), in integers.
bool IsDark(const RGBQUAD& c) { return 2126 * c.rgbRed + 7152 * c.rgbGreen + 722 * c.rgbBlue < 128 * 10000; }

// A multi-byte integer: seven bits an octet, the most significant first, the high bit set on every
// octet but the last.
void PutMultiByte(std::vector<uint8_t>& out, uint32_t value) {
  int shift = 28;
  while (shift > 0 && (value >> shift) == 0) shift -= 7;
  for (; shift > 0; shift -= 7) out.push_back(static_cast<uint8_t>(0x80 | ((value >> shift) & 0x7F)));
  out.push_back(static_cast<uint8_t>(value & 0x7F));
}

// FreeImage's wbmp writer ends a size at its first zero group of seven bits, so that 16384 becomes
// 0: the file is written here. Type 0 (black and white, uncompressed), no extension headers, the
// sizes, then the rows from the top, each a whole number of octets.
bool WriteWbmp(FIBITMAP* dib, const std::string& path) {
  const unsigned width = FreeImage_GetWidth(dib), height = FreeImage_GetHeight(dib);
  const unsigned line = FreeImage_GetLine(dib);
  try {
    std::vector<uint8_t> file = {0, 0};
    PutMultiByte(file, width);
    PutMultiByte(file, height);
    file.reserve(file.size() + size_t{line} * height);
    for (unsigned y = height; y-- > 0;) {
      const BYTE* row = FreeImage_GetScanLine(dib, static_cast<int>(y));
      file.insert(file.end(), row, row + line);
    }
    return WriteWholeFile(path, file.data(), file.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool Save(FIBITMAP* dib, FREE_IMAGE_FORMAT format, int flags, const std::string& path) {
  return format == FIF_WBMP ? WriteWbmp(dib, path) : SaveWithFreeImage(format, dib, flags, path);
}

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
  if (whereSet == 0xFF && whereClear == 0x00) return Save(dib, format, flags, path);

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
  return Save(copy.get(), format, flags, path);
}
