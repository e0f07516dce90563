/*
 * Keeps at most one watermark font in a file-local slot: each load replaces it, release empties
 * it, and the lookup reads it.
 */
#include "drawing/watermark_font.h"

#include <optional>

namespace {

std::optional<Font> loaded;

}  // namespace

bool LoadWatermarkFont(const WatermarkFontRequest& request) {
  FontStyle style;
  style.bold = IsBold(request.style);
  style.italic = IsItalic(request.style);
  style.underline = request.effect == TypefaceEffect::Underline;
  style.strikeout = request.effect == TypefaceEffect::Strikethrough;
  loaded = Font::Load(request.name, request.size, style);
  return loaded.has_value();
}

void ReleaseWatermarkFont() { loaded.reset(); }

// The pointer stays valid only until the next load or release.
const Font* WatermarkFont() { return loaded ? &*loaded : nullptr; }
