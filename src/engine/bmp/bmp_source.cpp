#include "engine/bmp/bmp_source.h"

#include "engine/bmp/bmp_header.h"
#include "engine/bmp/bmp_normalise.h"
#include "engine/writers/freeimage_io.h"
#include "platform/mapped_file.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

// Windows shows a 32-bit bitmap whose alpha is zero everywhere as opaque.
void OpaqueWhenAlphaUnused(FIBITMAP* dib) {
  if (FreeImage_GetBPP(dib) != 32 || FreeImage_GetImageType(dib) != FIT_BITMAP) return;
  const unsigned width = FreeImage_GetWidth(dib), height = FreeImage_GetHeight(dib);
  for (unsigned y = 0; y < height; ++y) {
    const BYTE* row = FreeImage_GetScanLine(dib, y);
    for (unsigned x = 0; x < width; ++x)
      if (row[4 * x + FI_RGBA_ALPHA]) return;
  }
  for (unsigned y = 0; y < height; ++y) {
    BYTE* row = FreeImage_GetScanLine(dib, y);
    for (unsigned x = 0; x < width; ++x) row[4 * x + FI_RGBA_ALPHA] = 255;
  }
}

// Decodes a parsed bitmap; `asIs` decodes the unchanged file, for those FreeImage reads correctly.
Bitmap Decode(const bmp::BmpInfo& info, const uint8_t* data, size_t size, const std::function<Bitmap()>& asIs) {
  Bitmap dib;
  if (bmp::FreeImageReadsAsIs(info)) {
    dib = asIs();
  } else {
    const std::optional<std::vector<uint8_t>> plain = bmp::Normalise(info, data, size);
    if (!plain) return nullptr;
    dib = DecodeFromMemory(FIF_BMP, plain->data(), plain->size());
  }
  if (!dib || FreeImage_GetWidth(dib.get()) != info.width || FreeImage_GetHeight(dib.get()) != info.height)
    return nullptr;
  OpaqueWhenAlphaUnused(dib.get());
  return dib;
}

}  // namespace

Bitmap DecodeBmp(const uint8_t* data, size_t size) {
  if (!data || size > UINT32_MAX) return nullptr;  // BMP offsets are 32-bit
  const std::optional<bmp::BmpInfo> info = bmp::ParseBmp(data, size);
  if (!info) return nullptr;
  return Decode(*info, data, size, [&] { return DecodeFromMemory(FIF_BMP, data, size); });
}

std::optional<DeclaredBitmap> DeclaredBmp(const uint8_t* data, size_t size) {
  if (!data || size > UINT32_MAX) return std::nullopt;
  const std::optional<bmp::BmpInfo> info = bmp::ParseBmp(data, size);
  if (!info) return std::nullopt;
  DeclaredBitmap declared{info->width, info->height, info->bpp, 0};
  if (bmp::FreeImageReadsAsIs(*info)) return declared;  // read from the file straight into the bitmap
  declared.depth = bmp::DecodedDepth(*info);
  // The rewritten file: headers, a full palette and uncompressed rows, beside every page of the source.
  const uint64_t stride = (uint64_t{info->width} * declared.depth + 31) / 32 * 4;
  declared.decoderBytes = 2048 + stride * info->height + size;
  return declared;
}

Bitmap LoadBmpSource(const MappedFile& file) {
  if (!file.Ok() || file.Size() > UINT32_MAX) return nullptr;
  // Parsing touches only the headers and the palette of the mapping.
  const std::optional<bmp::BmpInfo> info = bmp::ParseBmp(file.Data(), file.Size());
  if (!info) return nullptr;
  // A file FreeImage reads as it is goes from the file straight into the bitmap, without a copy.
  Bitmap dib = Decode(*info, file.Data(), file.Size(), [&] { return DecodeFromFile(FIF_BMP, file.Descriptor()); });
  // A file that another program changed while it was read gave a mixture, or zeros where it was cut.
  return file.Intact() ? std::move(dib) : nullptr;
}

Bitmap LoadBmpSource(const std::string& path) { return LoadBmpSource(MappedFile(path)); }
