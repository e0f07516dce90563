#pragma once
#include <FreeImage.h>
#include <string>

// Writes the formats that hold one bit a pixel and no palette: pbm (FIF_PBM, FIF_PBMRAW) and wbmp.
// FreeImage stores a 1-bit image's index bits as they stand, whatever its palette says; but in a
// pbm file a set bit is black and in a wbmp file white, while index 1 of a dithered image is white
// and a 1-bit source may list its colours in either order. Each bit is rewritten from the colour of
// its palette entry, a dark one (grey level below 128) being black. The wbmp file itself is written
// here, as FreeImage mangles some sizes. Other depths go to FreeImage as they are.
bool WriteBilevel(FIBITMAP* dib, FREE_IMAGE_FORMAT format, int flags, const std::string& path);
