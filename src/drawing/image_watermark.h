#pragma once
#include "engine/run_options.h"
#include "platform/bitmap.h"

// The picture at `image.path` as a 32-bit watermark with alpha, at its opacity and in grey when asked;
// null when the picture cannot be loaded.
Bitmap RenderImageWatermark(const ImageWatermarkOptions& image);
