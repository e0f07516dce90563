#pragma once
#include <FreeImage.h>
#include <string>

// Writes a JPEG 2000 codestream (FIF_J2K) or JP2 file (FIF_JP2) through OpenJPEG with FreeImage's
// parameters (its default 16:1 rate, six resolution levels), which give FreeImage's very bytes; an
// image with a side under 32 pixels, which six levels do not fit, gets as many as its size allows.
// JPEG 2000 has no palettes: a colour palette image (an 8-bit colour source at automatic depth)
// goes out as 24-bit pixels.
bool WriteJpeg2000(FIBITMAP* dib, FREE_IMAGE_FORMAT format, const std::string& path);
