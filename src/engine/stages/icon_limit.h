#pragma once
#include "engine/run_options.h"
#include "platform/bitmap.h"

// Some formats take images up to a square only (icons: 128 × 128, their row's `stretchAbove`): a
// larger image in either direction is stretched to exactly that square (the aspect ratio is not
// kept) and `width` and `height` follow. Other formats keep the image as it is.
Bitmap IconLimitStage(Bitmap bitmap, unsigned& width, unsigned& height, const OutputOptions& output);
