#pragma once
#include "engine/file_state.h"
#include "engine/run_options.h"
#include "platform/bitmap.h"

// Stamps the run's text or picture watermark on the W × H image, inside the run's frame where its
// boundary asks. Any watermark kind but none leaves a 24-bit image, stamped or not.
Bitmap WatermarkStage(Bitmap bitmap, unsigned width, unsigned height, const FileState& file, const RunOptions& run);
