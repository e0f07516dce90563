#pragma once
// JPEG XR files decoded with jxrlib, for showing: Debian's FreeImage cannot read them.
#include "engine/preview/shown_image.h"

#include <cstdint>
#include <optional>
#include <span>

// The image of a JPEG XR file in one of the pixel layouts our writer writes (black and white, grey,
// 16-bit 5-5-5 and 5-6-5, 24-bit BGR, 32-bit BGRA, 48-bit RGB, 128-bit float RGB); nothing for
// another layout or a file jxrlib refuses.
std::optional<ShownImage> DecodeJxrForShowing(std::span<const uint8_t> bytes);
