#pragma once
#include <FreeImage.h>
#include <string>

// Writes a Portable Floatmap of a 96-bit RGBF image: "PF", the size, a negative scale for
// little-endian samples, then the rows from the bottom up, as the format's rule has them and
// ImageMagick and netpbm read them. FreeImage's own writer puts the top row first, so that every
// other program showed its files upside down.
bool WritePfm(FIBITMAP* dib, const std::string& path);
