#include "engine/preview/output_decoding.h"

#include "engine/preview/devil_decoder.h"
#include "engine/preview/jxr_decoder.h"
#include "engine/writers/freeimage_io.h"

namespace {

FREE_IMAGE_FORMAT ReaderFor(const OutputFormat& format, std::span<const uint8_t> bytes) {
  FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  const FREE_IMAGE_FORMAT found = memory ? FreeImage_GetFileTypeFromMemory(memory, 0) : FIF_UNKNOWN;
  if (memory) FreeImage_CloseMemory(memory);
  if (found != FIF_UNKNOWN) return found;
  return static_cast<FREE_IMAGE_FORMAT>(format.formatNumber);
}

// FreeImage decodes JPEG with its fast, coarse inverse transform unless asked: the picture would
// differ from what other programs show by more than the artefacts being looked for.
int LoadFlags(FREE_IMAGE_FORMAT reader) { return reader == FIF_JPEG || reader == FIF_JNG ? JPEG_ACCURATE : 0; }

}  // namespace

std::optional<ShownImage> DecodeOutputForShowing(const OutputFormat& format, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  if (format.library == Library::DevIL) return DecodeWithDevilForShowing(format.formatNumber, bytes);
  if (format.formatNumber == FIF_JXR) return DecodeJxrForShowing(bytes);
  const FREE_IMAGE_FORMAT reader = ReaderFor(format, bytes);
  if (reader == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(reader)) return std::nullopt;
  const Bitmap decoded = DecodeFromMemory(reader, bytes.data(), bytes.size(), LoadFlags(reader));
  // FreeImage reads a PFM file's rows top first, against the format's rule its files are written by.
  if (reader == FIF_PFM && decoded) FreeImage_FlipVertical(decoded.get());
  return ShownFromBitmap(decoded.get());
}
