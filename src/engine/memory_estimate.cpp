#include "engine/memory_estimate.h"

#include "drawing/canvas.h"
#include "engine/formats/format_table.h"
#include "engine/stages/output_depth.h"
#include "engine/stages/resize_stage.h"
#include "settings/settings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

// What each step costs, besides the image it starts from (FreeImage keeps its rows padded to 4 bytes):
//
//   decode       the bitmap; a file the decoder rewrites first also its rewritten copy and its own pages
//   rotation     below 24 bits a 24-bit copy first. Simple rotation: a quarter-turned copy when the
//                angle is beyond 45°, then three shears, the second image beside the first and then
//                beside the third; the third is the result. Advanced rotation: the result, and per
//                channel an 8-bit channel, its rotation and 8 bytes of spline coefficients a pixel.
//   resize       below 24 bits a 32-bit copy first; the result (taken as 32-bit then); the half-done
//                image between the two passes; the filter weights of both directions (8 bytes for
//                every source pixel a target pixel reads, which is many when shrinking by much).
//   icon limit   a resize to 128 × 128
//   tone stages  colour adjustment in place (after a 24-bit copy below 8 bits); greyscale and
//                threshold each make a new image, threshold through an 8-bit grey one
//   frame        a 24-bit copy; two drawing surfaces of 4 bytes a pixel, the overlay's straight
//                copy, its PNG and the overlay bitmap; then the composed 24-bit image
//   watermark    a 24-bit copy; a 32-bit layer of the image's size and the composed 24-bit image;
//                the watermark itself (the text or picture) gets a fixed allowance
//   depth        the converted image; quantising to 8 bits goes through 24 bits and 2 bytes a pixel
//                of colour indices, dithering to 1 bit through two 8-bit grey images
//   writer       the encoded file is held in memory before it is written, plus the format's own
//                working copies (see kWriterCosts)
namespace {

constexpr uint64_t kMegabyte = uint64_t{1} << 20;
// A file's share of what is not pixels: its thread's stack, the libraries' working state per call.
constexpr uint64_t kPerFile = 8 * kMegabyte;
constexpr uint64_t kBitmapHeader = 4096;  // FreeImage's header and a full palette
constexpr uint64_t kWatermarkAllowance = 16 * kMegabyte;
constexpr uint64_t kQuantiserTables = 4 * kMegabyte;  // Wu's colour-cube moments

// Saturating arithmetic: a size no one could allocate stays the largest number instead of wrapping.
uint64_t Add(uint64_t a, uint64_t b) {
  uint64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? UINT64_MAX : sum;
}
uint64_t Mul(uint64_t a, uint64_t b) {
  uint64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? UINT64_MAX : product;
}

struct Image {
  uint64_t width = 0, height = 0;
  unsigned depth = 0;
  uint64_t Pixels() const { return Mul(width, height); }
  uint64_t Bytes() const { return Add(Mul(Add(Mul(width, depth), 31) / 32 * 4, height), kBitmapHeader); }
  Image At(unsigned bits) const { return {width, height, bits}; }
};

// The image in hand and the most memory seen so far.
class Run {
public:
  Run(Image image, uint64_t decoderBytes) : image_(image), peak_(Add(image.Bytes(), decoderBytes)) {}
  const Image& image() const { return image_; }
  // A step that works in `extra` bytes beside the image in hand.
  void Step(uint64_t extra) { peak_ = std::max(peak_, Add(image_.Bytes(), extra)); }
  // A step that makes `next` beside the image in hand and `extra` bytes, then drops the image in hand.
  void Become(Image next, uint64_t extra = 0) {
    Step(Add(next.Bytes(), extra));
    image_ = next;
  }
  uint64_t Peak() const { return peak_; }

private:
  Image image_;
  uint64_t peak_;
};

uint64_t Rounded(double value) {
  return value >= 0x1p63 ? UINT64_MAX : static_cast<uint64_t>(std::ceil(std::max(value, 0.0)));
}

void SimpleRotation(Run& run, int angle) {
  Image image = run.image();
  uint64_t quarterTurned = 0;
  double rest = angle;
  if (angle > 45 && angle <= 315) {
    const int turns = (angle + 44) / 90;  // 1, 2 or 3 quarter turns bring the rest within 45°
    rest = angle - 90.0 * turns;
    if (turns % 2) std::swap(image.width, image.height);
    quarterTurned = image.Bytes();
  } else if (angle > 315) {
    rest = angle - 360.0;
  }
  const double radians = std::abs(rest) * std::numbers::pi / 180;
  const double w = static_cast<double>(image.width), h = static_cast<double>(image.height);
  const double slant = std::tan(radians / 2), sine = std::sin(radians), cosine = std::cos(radians);
  const Image first{Rounded(w + h * slant + 0.5), image.height, image.depth};
  const Image second{first.width, Rounded(w * sine + h * cosine + 0.5) + 1, image.depth};
  const Image third{Rounded(h * sine + w * cosine + 0.5) + 1, second.height, image.depth};
  run.Become(third, Add(quarterTurned, Add(second.Bytes(), std::max(first.Bytes(), third.Bytes()))));
}

void RotationStage(Run& run, const RotationOptions& rotation) {
  const int angle = rotation.angle;
  if (!rotation.on || angle <= 0 || angle >= 360) return;
  if (run.image().depth <= 16 || run.image().depth > 32) run.Become(run.image().At(24));
  if (rotation.type == RotationType::Simple) SimpleRotation(run, angle);
  if (rotation.type == RotationType::Advanced) run.Become(run.image(), Mul(run.image().Pixels(), 10));
}

// Half the width of each resize filter, in source pixels at scale 1.
double FilterWidth(ResizeAlgorithm algorithm) {
  switch (algorithm) {
    case ResizeAlgorithm::Box: return 0.5;
    case ResizeAlgorithm::Bilinear: return 1;
    case ResizeAlgorithm::Lanczos: return 3;
    default: return 2;  // B-spline, bicubic, Catmull-Rom
  }
}

// One direction's table: for each target pixel, the weights of every source pixel its window covers.
uint64_t WeightBytes(uint64_t from, uint64_t to, double filterWidth) {
  const double reach = filterWidth * std::max(1.0, static_cast<double>(from) / static_cast<double>(to));
  return Mul(to, Add(Mul(2 * Rounded(reach) + 1, sizeof(double)), 32));
}

void Rescale(Run& run, uint64_t width, uint64_t height, double filterWidth) {
  const Image from = run.image();
  const unsigned depth = from.depth < 24 ? 32 : from.depth;
  const uint64_t widened = from.depth < 24 ? from.At(32).Bytes() : 0;
  const uint64_t between = std::max(Image{width, from.height, depth}.Bytes(), Image{from.width, height, depth}.Bytes());
  const uint64_t weights =
      Add(WeightBytes(from.width, width, filterWidth), WeightBytes(from.height, height, filterWidth));
  run.Become({width, height, depth}, Add(widened, Add(between, weights)));
}

void ResizeStages(Run& run, const ResizeOptions& resize, const OutputOptions& output) {
  const Image image = run.image();
  if (image.width <= UINT32_MAX && image.height <= UINT32_MAX) {
    if (const std::optional<ImageSize> size =
            ResizedSize(static_cast<unsigned>(image.width), static_cast<unsigned>(image.height), resize))
      Rescale(run, size->width, size->height, FilterWidth(resize.algorithm));
  }
  const unsigned limit = output.format ? output.format->stretchAbove : 0;
  if (limit != 0 && (run.image().width > limit || run.image().height > limit))
    Rescale(run, limit, limit, FilterWidth(ResizeAlgorithm::Bicubic));
}

void ToneStages(Run& run, const AdjustmentOptions& adjustment) {
  if (adjustment.colourCorrection && (run.image().depth < 8 || run.image().depth > 32)) run.Become(run.image().At(24));
  if (adjustment.greyscale) run.Become(run.image().At(8));
  if (adjustment.threshold) run.Become(run.image().At(1), run.image().At(8).Bytes());
}

void To24Bits(Run& run) {
  if (run.image().depth != 24) run.Become(run.image().At(24));
}

void FrameStage(Run& run, const FrameOptions& frame) {
  if (frame.kind == FrameKind::None) return;
  To24Bits(run);
  const Image& image = run.image();
  if (frame.kind != FrameKind::Solid || image.width > kCanvasMaxSide || image.height > kCanvasMaxSide ||
      image.Pixels() > static_cast<uint64_t>(kCanvasMaxPixels))
    return;  // no surface can be made: the image stays as it is
  // Two surfaces, the overlay's straight copy and its PNG, then the overlay beside the surfaces.
  run.Step(Mul(image.Pixels(), 16));
  run.Become(image, Mul(image.Pixels(), 12));
}

void WatermarkStage(Run& run, const WatermarkOptions& watermark) {
  if (watermark.kind != WatermarkKind::Text && watermark.kind != WatermarkKind::Image) return;
  To24Bits(run);
  run.Become(run.image(), Add(Mul(run.image().Pixels(), 4), kWatermarkAllowance));
}

void DepthStage(Run& run, unsigned sourceDepth, const OutputOptions& output) {
  const int depth =
      output.automaticDepth ? AutomaticDepth(output.extension, static_cast<int>(sourceDepth)) : output.bitDepth;
  if (depth <= 0 || run.image().depth == static_cast<unsigned>(depth)) return;
  const uint64_t pixels = run.image().Pixels();
  const bool quantised = depth == 8 && (!output.format || output.format->eightBits == EightBits::Palette);
  if (quantised) {
    To24Bits(run);
    run.Become(run.image().At(8), Add(Mul(pixels, 2), kQuantiserTables));
  } else if (depth == 1) {
    run.Become(run.image().At(1), Mul(pixels, 2));
  } else {
    if ((depth == 16 && run.image().depth > 32) || (depth == 96 && run.image().depth == 16))
      run.Become(run.image().At(24));
    run.Become(run.image().At(static_cast<unsigned>(depth)));
  }
}

void Writer(Run& run, const OutputOptions& output) {
  const WriterCost cost = output.format ? output.format->cost : WriterCost{};
  const Image& image = run.image();
  run.Step(Add(Mul(image.Bytes(), cost.fileCopies), Add(Mul(image.Pixels(), cost.bytesPerPixel), 65536)));
}

}  // namespace

uint64_t EstimatePeakMemory(const DeclaredBitmap& source, const RunOptions& options) {
  Run run({source.width, source.height, source.depth}, source.decoderBytes);
  RotationStage(run, options.transform.rotation);
  ResizeStages(run, options.transform.resize, options.output);
  ToneStages(run, options.adjustment);
  FrameStage(run, options.frame);
  WatermarkStage(run, options.watermark);
  DepthStage(run, source.depth, options.output);
  Writer(run, options.output);
  return Add(run.Peak(), kPerFile);
}
