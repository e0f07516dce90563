#pragma once
// A picture as a window shows it: 8-bit red, green, blue and alpha per pixel, rows from the top, so
// that any toolkit takes it as it is.
#include <FreeImage.h>

#include <cstdint>
#include <optional>
#include <vector>

struct ShownImage {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<uint8_t> rgba;  // width × height × 4 bytes
};

// Any bitmap FreeImage holds: palettes and 1 to 32 bits, 16 bits per channel and floats. Floats are
// shown as they are stored, 0 to 1 as black to full, clamped: the outputs hold the image's own
// levels, which a tone mapping would change. Nothing for a bitmap of no known kind.
std::optional<ShownImage> ShownFromBitmap(FIBITMAP* dib);
