#include "drawing/text_box.h"

#include "settings/settings.h"

#include <cmath>
#include <limits>

namespace {

// Doubles hold every sum of these settings and measures exactly.
std::optional<int> CanvasSide(double measured) {
  const double side = std::round(measured) + 2.0 * settings.textPadding;
  if (!(side >= 1 && side <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(side);
}

}  // namespace

std::optional<TextBox> TextBoxOf(double width, double height, size_t breaks) {
  TextBox box;
  box.advance = breaks == 0 ? 0 : height + settings.fontLeading;
  const std::optional<int> canvasWidth = CanvasSide(width);
  const std::optional<int> canvasHeight = CanvasSide(height + static_cast<double>(breaks) * box.advance);
  if (!canvasWidth || !canvasHeight) return std::nullopt;
  box.width = *canvasWidth;
  box.height = *canvasHeight;
  return box;
}

double LineTop(const TextBox& box, size_t line) {
  return settings.textPadding + static_cast<double>(line) * box.advance;
}

int64_t LineStart(int64_t lineWidth, int64_t canvasWidth) {
  switch (settings.textAlignment) {
    case 0: return settings.textPadding;
    case 1: return std::llround(static_cast<double>(canvasWidth - lineWidth) / 2.0);
    case 2: return canvasWidth - lineWidth - settings.textPadding;
    default: return 0;
  }
}
