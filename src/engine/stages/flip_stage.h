#pragma once
#include "engine/run_options.h"
#include "platform/bitmap.h"

// Mirrors the image left-right and then top-bottom as `flip` asks, in place.
void FlipStage(const Bitmap& bitmap, const FlipOptions& flip);
