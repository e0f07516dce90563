/*
 * Copies the BMP that FreeImage encodes out of its reusable per-thread buffer. For RLE8 or RLE4
 * pixels it zeroes the run padding and sets the header's file and image sizes to the real ones.
 */
#include "engine/writers/bmp_writer.h"

#include "engine/bmp/bmp_rle.h"
#include "engine/writers/freeimage_io.h"
#include "platform/little_endian.h"
#include "platform/replacing_file.h"

#include <new>

namespace {

// The 14-byte file header plus the 40-byte info header; a shorter file cannot hold the fields read
// below.
constexpr size_t kHeadersSize = 14 + 40;
constexpr uint32_t kRle8 = 1, kRle4 = 2;

}  // namespace

std::optional<std::vector<uint8_t>> EncodeBmp(FIBITMAP* dib, int32_t saveFlags) {
  const std::span<const uint8_t> encoded = EncodeWithFreeImage(FIF_BMP, dib, saveFlags);
  if (encoded.size() < kHeadersSize) return std::nullopt;
  const auto size = static_cast<uint32_t>(encoded.size());
  std::vector<uint8_t> file;
  try {
    file.assign(encoded.begin(), encoded.end());
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  const uint32_t pixelOffset = Le32(&file[10]);
  // The compression field sits 16 bytes into the info header.
  const uint32_t compression = Le32(&file[14 + 16]);
  if (pixelOffset > size) return std::nullopt;
  if (compression == kRle8 || compression == kRle4) {
    if (!bmp::ZeroRlePadding(&file[pixelOffset], size - pixelOffset, compression == kRle8 ? 8 : 4)) return std::nullopt;
    // These are the file size at offset 2 and the image size, 20 bytes into the info header.
    StoreLe32(&file[2], size);
    StoreLe32(&file[14 + 20], size - pixelOffset);
  }
  return file;
}

bool WriteBmp(FIBITMAP* dib, int32_t saveFlags, const std::string& path) {
  const auto file = EncodeBmp(dib, saveFlags);
  return file && WriteWholeFile(path, file->data(), file->size());
}
