#pragma once
// The font of the text watermark: loaded by the front end before a run, from the run's font name,
// size, style and effect, and released after it. A run with a text watermark whose font
// cannot be loaded is refused, so the stage never draws in a face the user did not ask for.
#include "engine/run_options.h"
#include "platform/font.h"

bool LoadWatermarkFont(const WatermarkFontRequest& request);
void ReleaseWatermarkFont();
// Frees the watermark font however the run that loaded it ends.
struct WatermarkFontRelease {
  WatermarkFontRelease() = default;
  WatermarkFontRelease(const WatermarkFontRelease&) = delete;
  WatermarkFontRelease& operator=(const WatermarkFontRelease&) = delete;
  ~WatermarkFontRelease() { ReleaseWatermarkFont(); }
};
// The loaded font, or null.
const Font* WatermarkFont();
