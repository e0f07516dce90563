/*
 * Turns measured text sizes and the watermark's padding, leading and alignment into a canvas size
 * and line positions, in doubles and 64-bit integers.
 */
#include "drawing/text_box.h"

#include <cmath>
#include <limits>

namespace {

// Doubles hold every sum of these settings and measures exactly.
std::optional<int> CanvasSide(double measured, int32_t padding) {
  // For example, a width of 120.5 with padding 4 gives 121 + 8 = 129; padding -70 gives 121 - 140
  // = -19, which is refused.
  const double side = std::round(measured) + 2.0 * padding;
  // Written negated so that NaN, which fails both comparisons, is refused too.
  if (!(side >= 1 && side <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(side);
}

}  // namespace

std::optional<TextBox> TextBoxOf(double width, double height, size_t breaks, const TextWatermarkOptions& text) {
  TextBox box;
  box.padding = text.padding;
  // With no break the advance stays 0, so leading has no effect on a one-line box.
  box.advance = breaks == 0 ? 0 : height + text.leading;
  const std::optional<int> canvasWidth = CanvasSide(width, text.padding);
  const std::optional<int> canvasHeight = CanvasSide(height + static_cast<double>(breaks) * box.advance, text.padding);
  if (!canvasWidth || !canvasHeight) return std::nullopt;
  box.width = *canvasWidth;
  box.height = *canvasHeight;
  return box;
}

double LineTop(const TextBox& box, size_t line) { return box.padding + static_cast<double>(line) * box.advance; }

int64_t LineStart(int64_t lineWidth, int64_t canvasWidth, const TextWatermarkOptions& text) {
  switch (text.alignment) {
    case TextAlignment::Left: return text.padding;
    case TextAlignment::Centre: return std::llround(static_cast<double>(canvasWidth - lineWidth) / 2.0);
    case TextAlignment::Right: return canvasWidth - lineWidth - text.padding;
    default: return 0;
  }
}
