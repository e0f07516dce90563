/*
 * Decodes JPEG XR bytes with jxrlib into a top-down 8-bit RGBA ShownImage. The bytes are copied
 * and wrapped in a jxrlib memory stream, a decoder is created on it, and the decoder is queried
 * for pixel format and size. LayoutOf maps that format to a bit width and a per-pixel reader;
 * formats not in its table are refused. The whole picture is copied into a padded buffer, and the
 * reader then turns each pixel into red, green, blue and alpha. Stream and Decoder release their
 * jxrlib objects on every return path.
 */
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

// jxrlib first, before FreeImage.h.
#include "engine/writers/jxrlib.h"

#include "engine/preview/jxr_decoder.h"

namespace {

using Stream = JxrStream;

struct DecoderReleaser {
  // Release takes the address of the pointer, so it is given the parameter's own copy and the
  // unique_ptr is left alone.
  void operator()(PKImageDecode* decoder) const { decoder->Release(&decoder); }
};
using Decoder = std::unique_ptr<PKImageDecode, DecoderReleaser>;

// One pixel of a layout turned into red, green, blue and alpha; `x` counts pixels along the row.
using PixelReader = void (*)(const uint8_t* row, unsigned x, uint8_t* rgba);

// Maps 0..2^bits-1 onto 0..255, rounding to nearest: with 5 bits, 16 gives (4080+15)/31 = 132 and
// 31 gives 255.
uint8_t Scaled(unsigned value, unsigned bits) {
  return static_cast<uint8_t>((value * 255 + ((1U << bits) - 1) / 2) / ((1U << bits) - 1));
}

// Little-endian 16-bit read, byte by byte, so it needs no alignment and does not depend on host
// byte order.
uint16_t Word(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

void Put(uint8_t* rgba, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
  rgba[0] = red;
  rgba[1] = green;
  rgba[2] = blue;
  rgba[3] = alpha;
}

// Pixels are packed most significant bit first, so x = 10 reads byte 1, bit 5.
void BlackWhite(const uint8_t* row, unsigned x, uint8_t* rgba) {
  const uint8_t level = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
  Put(rgba, level, level, level);
}
void Grey(const uint8_t* row, unsigned x, uint8_t* rgba) { Put(rgba, row[x], row[x], row[x]); }
// The top bit of each word is not read.
void Rgb555(const uint8_t* row, unsigned x, uint8_t* rgba) {
  const unsigned w = Word(row + 2 * x);
  Put(rgba, Scaled((w >> 10) & 31, 5), Scaled((w >> 5) & 31, 5), Scaled(w & 31, 5));
}
void Rgb565(const uint8_t* row, unsigned x, uint8_t* rgba) {
  const unsigned w = Word(row + 2 * x);
  Put(rgba, Scaled(w >> 11, 5), Scaled((w >> 5) & 63, 6), Scaled(w & 31, 5));
}
void Bgr(const uint8_t* row, unsigned x, uint8_t* rgba) {
  const uint8_t* p = row + 3 * x;
  Put(rgba, p[2], p[1], p[0]);
}
void Bgra(const uint8_t* row, unsigned x, uint8_t* rgba) {
  const uint8_t* p = row + 4 * x;
  Put(rgba, p[2], p[1], p[0], p[3]);
}
// Keeps only the high byte of each little-endian channel: 0x80FF becomes 128.
void Rgb48(const uint8_t* row, unsigned x, uint8_t* rgba) {
  const uint8_t* p = row + 6 * x;
  Put(rgba, static_cast<uint8_t>(Word(p) >> 8), static_cast<uint8_t>(Word(p + 2) >> 8),
      static_cast<uint8_t>(Word(p + 4) >> 8));
}
// memcpy avoids an unaligned float read. The value is clamped to 0..1 and rounded, so 0.5 gives
// 128.
uint8_t FloatLevel(const uint8_t* at) {
  float value;
  std::memcpy(&value, at, sizeof value);
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): clamped first, never negative
  return static_cast<uint8_t>((value <= 0 ? 0.0F : value >= 1 ? 1.0F : value) * 255.0F + 0.5F);
}
// Each pixel takes 16 bytes, of which only the first three floats are read.
void RgbFloat(const uint8_t* row, unsigned x, uint8_t* rgba) {
  const uint8_t* p = row + 16 * x;
  Put(rgba, FloatLevel(p), FloatLevel(p + 4), FloatLevel(p + 8));
}

struct Layout {
  const PKPixelFormatGUID* format;
  unsigned bitsPerPixel;
  PixelReader read;
};

// Linear search of a fixed table; nullptr for any other pixel format, which makes the decode fail.
const Layout* LayoutOf(const PKPixelFormatGUID& format) {
  static const Layout layouts[] = {
      {&GUID_PKPixelFormatBlackWhite, 1, BlackWhite}, {&GUID_PKPixelFormat8bppGray, 8, Grey},
      {&GUID_PKPixelFormat16bppRGB555, 16, Rgb555},   {&GUID_PKPixelFormat16bppRGB565, 16, Rgb565},
      {&GUID_PKPixelFormat24bppBGR, 24, Bgr},         {&GUID_PKPixelFormat32bppBGRA, 32, Bgra},
      {&GUID_PKPixelFormat48bppRGB, 48, Rgb48},       {&GUID_PKPixelFormat128bppRGBFloat, 128, RgbFloat},
  };
  for (const Layout& layout : layouts)
    if (IsEqualGUID(*layout.format, format)) return &layout;
  return nullptr;
}

// jxrlib decodes whole macroblock rows of 16 lines into the caller's buffer.
constexpr unsigned kMacroblockLines = 16;

}  // namespace

std::optional<ShownImage> DecodeJxrForShowing(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  // jxrlib's memory stream only reads, though it takes the bytes as writable.
  std::vector<uint8_t> copy(bytes.begin(), bytes.end());
  WMPStream* rawStream = nullptr;
  if (CreateWS_Memory(&rawStream, copy.data(), copy.size()) != WMP_errSuccess) return std::nullopt;
  // The stream is declared before the decoder, so it is destroyed after it and outlives the
  // decoder that reads from it.
  const Stream stream(rawStream);
  PKImageDecode* rawDecoder = nullptr;
  if (PKImageDecode_Create_WMP(&rawDecoder) != WMP_errSuccess) return std::nullopt;
  const Decoder decoder(rawDecoder);
  if (decoder->Initialize(decoder.get(), stream.get()) != WMP_errSuccess) return std::nullopt;

  PKPixelFormatGUID format{};
  I32 width = 0, height = 0;
  // Non-positive sizes are refused before they are cast to unsigned, where they would wrap.
  if (decoder->GetPixelFormat(decoder.get(), &format) != WMP_errSuccess ||
      decoder->GetSize(decoder.get(), &width, &height) != WMP_errSuccess || width <= 0 || height <= 0)
    return std::nullopt;
  const Layout* layout = LayoutOf(format);
  if (!layout) return std::nullopt;

  // Bytes per row, rounded up to a multiple of 16. A 100-pixel BGR row is 300 bytes and becomes
  // 304; a 10-pixel black-and-white row is 2 bytes and becomes 16.
  const size_t stride = ((size_t{static_cast<unsigned>(width)} * layout->bitsPerPixel + 7) / 8 + 15) & ~size_t{15};
  // Height rounded up to whole macroblock rows, so 33 lines take 48, and Copy has room for the
  // last partial row.
  const size_t lines = (static_cast<size_t>(height) + kMacroblockLines - 1) / kMacroblockLines * kMacroblockLines;
  std::vector<uint8_t> pixels(stride * lines);
  const PKRect whole{0, 0, width, height};
  if (decoder->Copy(decoder.get(), &whole, pixels.data(), static_cast<U32>(stride)) != WMP_errSuccess)
    return std::nullopt;

  ShownImage shown;
  shown.width = static_cast<unsigned>(width);
  shown.height = static_cast<unsigned>(height);
  shown.rgba.resize(size_t{shown.width} * shown.height * 4);
  // Padding lines past the height and padding bytes past each row's pixels are never read.
  for (unsigned y = 0; y < shown.height; ++y) {
    const uint8_t* row = pixels.data() + y * stride;
    uint8_t* out = shown.rgba.data() + size_t{y} * shown.width * 4;
    for (unsigned x = 0; x < shown.width; ++x) layout->read(row, x, out + size_t{x} * 4);
  }
  return shown;
}
