#pragma once
// An encoded output decoded again, so that what is shown is what the file holds: a lossy format's
// artefacts, a reduced palette, a lost alpha channel.
#include "engine/formats/format_table.h"
#include "engine/preview/shown_image.h"

#include <cstdint>
#include <optional>
#include <span>

// The picture in `bytes`, a file of `format`, read by the library that wrote it: DevIL's formats by
// DevIL, JPEG XR by jxrlib, every other format by FreeImage, found by the file's signature where it
// has one, else by the format's row. Nothing when the library cannot read it.
std::optional<ShownImage> DecodeOutputForShowing(const OutputFormat& format, std::span<const uint8_t> bytes);
