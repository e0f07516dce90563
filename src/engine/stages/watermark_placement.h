#pragma once
#include "engine/run_options.h"
#include "platform/bitmap.h"

// Rotates the watermark, cuts it to the available area minus the offsets, positions it and
// composites it over the W × H image. The area is the whole image, or the inside of `frame` when the
// boundary is the frame and a frame is on. A watermark that does not fit where it belongs (negative
// offsets, or offsets beyond the area) is left out and the image comes back as it was.
Bitmap PlaceWatermark(Bitmap image, Bitmap watermark, unsigned width, unsigned height,
                      const WatermarkPlacement& placement, const FrameOptions& frame);
