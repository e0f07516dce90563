#pragma once
// The files DevIL writes (dds, psd, pcx) read back by DevIL: FreeImage misreads some of them (a
// DXT-compressed surface comes out with the wrong size).
#include "engine/preview/shown_image.h"

#include <cstdint>
#include <optional>
#include <span>

// The image of a file of DevIL's image type `ilType`; nothing when DevIL refuses it. DevIL must
// have been initialised; calls from several threads take turns with every other use of DevIL.
std::optional<ShownImage> DecodeWithDevilForShowing(int ilType, std::span<const uint8_t> bytes);
