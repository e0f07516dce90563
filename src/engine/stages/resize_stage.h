#pragma once
#include "engine/run_options.h"
#include "platform/bitmap.h"

#include <optional>

// Pixels for a size setting: the value itself in pixels, the value in percent of `current` rounded to
// the nearest pixel with halves to even, 0 for any other unit.
int TargetSize(int value, SizeUnit unit, unsigned current);

struct ImageSize {
  unsigned width = 0, height = 0;
};

// The size the resize stage rescales a `width` × `height` image to; nothing when it leaves the image
// alone.
std::optional<ImageSize> ResizedSize(unsigned width, unsigned height, const ResizeOptions& resize);

// Resizes to the target width × height with the chosen filter. When the aspect ratio is kept the
// longer side takes its target and the other follows; when only large images are resized, an image
// smaller than the target in both directions is left alone. `width` × `height` is the current size.
Bitmap ResizeStage(Bitmap bitmap, unsigned width, unsigned height, const ResizeOptions& resize);
