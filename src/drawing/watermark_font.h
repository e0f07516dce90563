#pragma once
// The font of the text watermark: loaded by the front end before a run, from the run's font name,
// size, style and effect, and released after it. A run with a text watermark whose font
// cannot be loaded is refused, so the stage never draws in a face the user did not ask for.
#include "drawing/font.h"
#include "engine/run_options.h"

bool LoadWatermarkFont(const WatermarkFontRequest& request);
void ReleaseWatermarkFont();
// The loaded font, or null.
const Font* WatermarkFont();
