/*
 * Turns file bytes into RGBA pictures. DecodePicture picks PNG, JPEG or BMP by the leading bytes.
 * A BMP goes through FreeImage, or a supplied decoder, and then PictureFromBitmap, which puts the
 * rows top-down and settles the alpha bytes. LoadPicture maps the file, decodes it, and drops the
 * result when the file is no longer intact.
 */
#include "platform/picture.h"

#include "platform/bitmap.h"
#include "platform/little_endian.h"
#include "platform/mapped_file.h"
#include "platform/picture_decoders.h"

#include <cstring>
#include <memory>

namespace {

// Deleter that closes the FreeImage memory stream on every return from FreeImageBmp.
struct MemoryRelease {
  void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};

bool StartsWith(const uint8_t* data, size_t size, const char* signature, size_t length) {
  // Checks the size first, so memcmp never reads past short data.
  return size >= length && std::memcmp(data, signature, length) == 0;
}

// FreeImage decodes a cut-off uncompressed bitmap without complaint, leaving the missing rows as
// they happen to be; such a file must give nothing.
bool RowsCutOff(const uint8_t* data, size_t size) {
  constexpr uint32_t kRgb = 0, kBitfields = 3;
  // Only headers of at least 40 bytes (size at offset 14) are checked, and files under 34 bytes
  // are left to FreeImage.
  if (size < 34 || Le32(data + 14) < 40) return false;
  const uint32_t compression = Le32(data + 30);
  if (compression != kRgb && compression != kBitfields) return false;
  const uint64_t width = Le32(data + 18), bits = uint64_t{data[28]} | uint64_t{data[29]} << 8;
  const auto height = static_cast<int32_t>(Le32(data + 22));
  // A negative height marks a top-down bitmap; only its magnitude counts as rows.
  const uint64_t rows = height < 0 ? uint64_t{0} - static_cast<int64_t>(height) : uint64_t(height);
  // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
  const uint64_t stride = (width * bits + 31) / 32 * 4;
  // Cut off when the pixel data, starting at the offset stored at byte 10, would run past the
  // data's end.
  return Le32(data + 10) + stride * rows > size;
}

FIBITMAP* FreeImageBmp(const uint8_t* data, size_t size) {
  // FreeImage takes a DWORD length, so larger inputs are refused before the cast.
  if (size > UINT32_MAX || RowsCutOff(data, size)) return nullptr;
  // FreeImage only reads from this memory.
  const std::unique_ptr<FIMEMORY, MemoryRelease> memory(
      FreeImage_OpenMemory(const_cast<uint8_t*>(data), static_cast<DWORD>(size)));
  return memory ? FreeImage_LoadFromMemory(FIF_BMP, memory.get(), 0) : nullptr;
}

}  // namespace

bool PictureSizeAllowed(uint64_t width, uint64_t height) {
  // Each side is at most 32767 and the area at most 2^28 pixels: 32767 by 8192 passes, while 32767
  // by 32767 does not.
  return width >= 1 && height >= 1 && width <= 32767 && height <= 32767 && width * height <= (uint64_t{1} << 28);
}

std::optional<Picture> PictureFromBitmap(FIBITMAP* dib) {
  if (!dib || FreeImage_GetImageType(dib) != FIT_BITMAP) return std::nullopt;
  const unsigned width = FreeImage_GetWidth(dib), height = FreeImage_GetHeight(dib);
  if (!PictureSizeAllowed(width, height)) return std::nullopt;
  // Taken before the conversion to 32 bits, which would otherwise make every bitmap look as if it
  // had alpha.
  const bool hasAlpha = FreeImage_GetBPP(dib) == 32;
  const Bitmap rgba(FreeImage_ConvertTo32Bits(dib));
  if (!rgba) return std::nullopt;
  Picture picture{int(width), int(height), hasAlpha, std::vector<uint8_t>(size_t(width) * height * 4)};
  uint8_t* out = picture.rgba.data();
  for (unsigned y = 0; y < height; ++y) {
    // FreeImage keeps rows bottom to top.
    const BYTE* in = FreeImage_GetScanLine(rgba.get(), static_cast<int>(height - 1 - y));
    for (unsigned x = 0; x < width; ++x, in += 4, out += 4) {
      out[0] = in[FI_RGBA_RED];
      out[1] = in[FI_RGBA_GREEN];
      out[2] = in[FI_RGBA_BLUE];
      out[3] = hasAlpha ? in[FI_RGBA_ALPHA] : 255;
    }
  }
  // Most 32-bit bitmaps without transparency leave the fourth byte 0; they are meant opaque.
  bool anyAlpha = false;
  // Stops at the first nonzero alpha. Only when every alpha byte is zero is the picture made
  // opaque, and a bitmap without alpha already holds 255 and stops at once.
  for (size_t i = 3; i < picture.rgba.size() && !anyAlpha; i += 4) anyAlpha = picture.rgba[i] != 0;
  if (!anyAlpha)
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  return picture;
}

std::optional<Picture> DecodePicture(const uint8_t* data, size_t size, const BmpDecoder& decodeBmp) {
  if (!data) return std::nullopt;
  if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) return DecodePng(data, size);
  if (StartsWith(data, size, "\xff\xd8\xff", 3)) return DecodeJpeg(data, size);
  if (StartsWith(data, size, "BM", 2)) {
    // A supplied decodeBmp takes the place of FreeImageBmp, and its bitmap still passes through
    // PictureFromBitmap's type and size checks.
    const Bitmap dib(decodeBmp ? decodeBmp(data, size) : FreeImageBmp(data, size));
    return PictureFromBitmap(dib.get());
  }
  return std::nullopt;
}

std::optional<Picture> LoadPicture(const std::string& path, const BmpDecoder& decodeBmp) {
  const MappedFile file(path);
  if (!file.Ok()) return std::nullopt;
  std::optional<Picture> picture = DecodePicture(file.Data(), file.Size(), decodeBmp);
  // A file another program changed while it was read is not the picture the user chose.
  return file.Intact() ? std::move(picture) : std::nullopt;
}
