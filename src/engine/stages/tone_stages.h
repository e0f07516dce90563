#pragma once
// The tonal stages, in the order the pipeline runs them.
#include "engine/run_options.h"
#include "platform/bitmap.h"

// Brightness, contrast, gamma and invert in FreeImage's one adjustment; images below 8 or above 32
// bits are adjusted as 24-bit. A bitmap FreeImage cannot adjust passes unchanged.
Bitmap ColourAdjustmentStage(Bitmap bitmap, const AdjustmentOptions& adjustment);
// An 8-bit grey image.
Bitmap GreyscaleStage(Bitmap bitmap, const AdjustmentOptions& adjustment);
// A 1-bit black-and-white image at the low 8 bits of the threshold level.
Bitmap ThresholdStage(Bitmap bitmap, const AdjustmentOptions& adjustment);
