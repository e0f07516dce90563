#pragma once
#include "engine/file_state.h"
#include "engine/run_options.h"
#include "platform/bitmap.h"

#include <string>

// The watermark's text with its tokens expanded ("%ext%" to the output `extension`); a text with fewer
// than two "%" is taken literally.
std::string WatermarkText(const FileState& file, const TextWatermarkOptions& options, std::string_view extension);

// The watermark text in the loaded watermark font on its background box, as a 32-bit bitmap with
// alpha; "%eol%" in any case breaks lines. Null without a loaded font or when nothing can be drawn,
// such as a box whose padding or leading makes it larger than any canvas.
Bitmap RenderTextWatermark(const FileState& file, const TextWatermarkOptions& options, std::string_view extension);
