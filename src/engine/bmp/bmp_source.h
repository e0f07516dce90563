#pragma once
// Reading the source image: Windows and OS/2 bitmaps, whatever the file is called (.bmp, .rle,
// .dib). The file is checked and, where Debian's FreeImage 3.18 would refuse or misread it,
// rewritten in memory into a form it reads; FreeImage then decodes it as FIF_BMP.
#include "platform/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class MappedFile;

// Decodes a Windows bitmap file, whatever its extension. Null when the file is not a bitmap this
// program can read, is damaged, or was changed by another program while it was read: never a
// partial image, never a crash.
Bitmap LoadBmpSource(const std::string& path);
// The same for a file already open.
Bitmap LoadBmpSource(const MappedFile& file);
Bitmap DecodeBmp(const uint8_t* data, size_t size);

// What a bitmap file declares, read from its headers before a pixel is decoded: the size and depth
// of the bitmap the decoder makes of it, and the bytes the decoder works in beside that bitmap (a
// rewritten copy of the file, and the file's own pages it reads to make it).
struct DeclaredBitmap {
  uint32_t width = 0, height = 0;
  unsigned depth = 0;
  uint64_t decoderBytes = 0;
};
// Nothing for a file the decoder would refuse outright.
std::optional<DeclaredBitmap> DeclaredBmp(const uint8_t* data, size_t size);
