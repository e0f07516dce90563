/*
 * Decodes an encoded image with DevIL into top-down 8-bit RGBA rows for display.
 */
#include "engine/preview/devil_decoder.h"

#include "engine/writers/devil_turn.h"

#include <IL/il.h>

#include <cstring>
#include <mutex>

namespace {

// One bound DevIL image, deleted on every path out.
class BoundImage {
public:
  // Binding here makes every later DevIL call in the decode act on this image.
  BoundImage() {
    ilGenImages(1, &id_);
    ilBindImage(id_);
  }
  ~BoundImage() { ilDeleteImages(1, &id_); }
  BoundImage(const BoundImage&) = delete;
  BoundImage& operator=(const BoundImage&) = delete;

private:
  ILuint id_ = 0;
};

}  // namespace

std::optional<ShownImage> DecodeWithDevilForShowing(int ilType, std::span<const uint8_t> bytes) {
  // ilLoadL takes its size as an ILuint, so larger buffers are refused rather than truncated.
  if (bytes.empty() || bytes.size() > UINT32_MAX) return std::nullopt;
  // DevIL keeps one bound image for the whole process, so the decode holds the shared DevIL turn
  // from start to end.
  std::lock_guard<std::mutex> guard(DevilTurn());
  const BoundImage image;
  // Conversion to RGBA bytes fixes each pixel at 4 bytes, which the row arithmetic below relies
  // on.
  if (!ilLoadL(static_cast<ILenum>(ilType), bytes.data(), static_cast<ILuint>(bytes.size())) ||
      !ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE))
    return std::nullopt;
  ShownImage shown;
  shown.width = static_cast<unsigned>(ilGetInteger(IL_IMAGE_WIDTH));
  shown.height = static_cast<unsigned>(ilGetInteger(IL_IMAGE_HEIGHT));
  const ILubyte* pixels = ilGetData();
  if (shown.width == 0 || shown.height == 0 || !pixels) return std::nullopt;
  // For example, a width of 100 gives 400 bytes per row.
  const size_t row = size_t{shown.width} * 4;
  shown.rgba.resize(row * shown.height);
  // Rows come in the order of the image's origin; shown images start at the top.
  const bool bottomUp = ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT;
  for (unsigned y = 0; y < shown.height; ++y)
    std::memcpy(shown.rgba.data() + y * row, pixels + (bottomUp ? shown.height - 1 - y : y) * row, row);
  return shown;
}
