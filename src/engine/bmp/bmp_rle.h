#pragma once
// RLE4 and RLE8 streams. Every bitmap in RLE is decoded here, never by FreeImage, because a stream
// can claim anything: this decoder clips every write to the bitmap. The streams FreeImage encodes
// are completed here too.
#include <cstddef>
#include <cstdint>

namespace bmp {

// Decodes RLE4 or RLE8 into bottom-up rows of `stride` bytes. Pixels never written stay index 0;
// runs and deltas past the right or top edge are clipped. False when the stream ends before its
// end-of-bitmap mark and before the last row.
bool DecodeRle(const uint8_t* src, size_t n, unsigned bpp, uint32_t width, uint32_t height, uint8_t* out,
               size_t stride);

// Sets to 0 the byte that pads each odd-length absolute run of an RLE4 or RLE8 stream to a 16-bit
// boundary. FreeImage's encoder skips over that byte, leaving whatever its buffer held, so the same
// image would give different files. False when the stream ends inside a run or a delta.
bool ZeroRlePadding(uint8_t* stream, size_t n, unsigned bpp);

}  // namespace bmp
