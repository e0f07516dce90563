#pragma once
// The arithmetic of a text watermark's box, apart from the font that measures its lines: the
// canvas size and where each line starts, from the watermark's padding, leading and alignment.
// Those settings may hold any 32-bit number, so everything is computed wide and a box no canvas
// could hold is refused instead of wrapping around.
#include "engine/run_options.h"

#include <cstddef>
#include <cstdint>
#include <optional>

struct TextBox {
  int width = 0, height = 0;  // of the canvas, at least 1
  double advance = 0;         // from one line's top to the next one's
  int32_t padding = 0;        // on every side
};

// The box of text measured `width` × `height` (for several lines: the widest and the tallest line,
// each at least 10) with `breaks` line breaks: the measures rounded with halves away from zero, the
// breaks' advances (height plus leading) and the padding on every side. Nothing when a side comes
// out below 1 or above the largest int.
std::optional<TextBox> TextBoxOf(double width, double height, size_t breaks, const TextWatermarkOptions& text);

// The top of line `line` (counted from 0): the padding and the advances above it.
double LineTop(const TextBox& box, size_t line);

// Where a line of a multi-line watermark starts on a canvas of `canvasWidth`: left after the padding,
// centred, right before the padding, or at 0 for an alignment no word names.
int64_t LineStart(int64_t lineWidth, int64_t canvasWidth, const TextWatermarkOptions& text);
