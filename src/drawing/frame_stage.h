#pragma once
#include "engine/run_options.h"
#include "platform/bitmap.h"

// Paints four coloured bands along the edges, mitred at the corners, over the image with one
// opacity; the image keeps its size. Any frame kind but none leaves a 24-bit image, drawn or not.
Bitmap FrameStage(Bitmap bitmap, unsigned width, unsigned height, const FrameOptions& frame);
