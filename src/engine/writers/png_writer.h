#pragma once
// PNG files. Images of 24 and 32 bits, the common case, are filtered here and compressed with
// libdeflate at the zlib level the flags ask for: the same pixels as FreeImage's writer gives, in
// well under half the time (libpng's zlib spends most of a PNG conversion). Other depths, Adam7
// interlacing and images that carry an ICC profile, a background colour or comments go to FreeImage,
// which writes those chunks.
#include <FreeImage.h>

#include <string>

// `flags` are FreeImage's PNG save flags (PNG_Z_*, PNG_INTERLACED).
bool WritePng(FIBITMAP* dib, int flags, const std::string& path);
