#include "engine/writers/png_writer.h"

#include "engine/writers/freeimage_io.h"
#include "platform/replacing_file.h"
#include "platform/stoppable_call.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

enum Filter : uint8_t { None, Sub, Up, Average, Paeth };

// The largest image this writer holds in memory twice (filtered rows, then the file); larger ones go
// to FreeImage, which streams, and whose chunks never reach the 2 GB limit of one PNG chunk.
constexpr uint64_t kLargestRows = uint64_t{1} << 30;

// Rows above this size take the compressor long enough (a second or more at level 9) that a stop
// must not wait for it: they are compressed on a thread of their own that a stop leaves behind.
constexpr size_t kStoppableRows = size_t{16} << 20;

// Whether this writer stores everything FreeImage's would for `dib`.
bool WrittenHere(FIBITMAP* dib, int flags) {
  const unsigned bpp = FreeImage_GetBPP(dib);
  if (FreeImage_GetImageType(dib) != FIT_BITMAP || (bpp != 24 && bpp != 32)) return false;
  if ((uint64_t{FreeImage_GetWidth(dib)} * bpp / 8 + 1) * FreeImage_GetHeight(dib) > kLargestRows) return false;
  if ((flags & PNG_INTERLACED) != 0 || FreeImage_HasBackgroundColor(dib)) return false;
  const FIICCPROFILE* profile = FreeImage_GetICCProfile(dib);
  if (profile && profile->size > 0) return false;
  for (const FREE_IMAGE_MDMODEL model : {FIMD_COMMENTS, FIMD_XMP})
    if (FreeImage_GetMetadataCount(model, dib) > 0) return false;
  return true;
}

// FreeImage's reading of the flags: a level from 1 to 9, no compression, or zlib's default (6).
int ZlibLevel(int flags) {
  const int level = flags & 0x0F;
  if (level >= 1 && level <= 9) return level;
  return (flags & PNG_Z_NO_COMPRESSION) == PNG_Z_NO_COMPRESSION ? 0 : 6;
}

uint8_t PaethPredictor(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// `row` filtered with `filter` into `out`, against the row above (`above`, zeros for the first). The
// first pixel has no left neighbour (0); the loop over the others runs without that test.
void FilterRow(Filter filter, const uint8_t* row, const uint8_t* above, size_t size, size_t pixel, uint8_t* out) {
  const auto apply = [&](auto predict) {
    for (size_t i = 0; i < pixel; ++i) out[i] = static_cast<uint8_t>(row[i] - predict(0, above[i], 0));
    for (size_t i = pixel; i < size; ++i)
      out[i] = static_cast<uint8_t>(row[i] - predict(row[i - pixel], above[i], above[i - pixel]));
  };
  switch (filter) {
    case None: std::copy(row, row + size, out); break;
    case Sub: apply([](int a, int, int) { return a; }); break;
    case Up: apply([](int, int b, int) { return b; }); break;
    case Average: apply([](int a, int b, int) { return (a + b) / 2; }); break;
    case Paeth: apply(PaethPredictor); break;
  }
}

// libpng's choice: the filter whose bytes, read as signed, sum to the least in magnitude.
uint64_t Cost(const uint8_t* bytes, size_t size) {
  uint64_t sum = 0;
  for (size_t i = 0; i < size; ++i) sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
  return sum;
}

// Every row, top first, as PNG orders the channels (R, G, B, and A when `pixel` is 4), each after
// its filter byte.
std::vector<uint8_t> FilteredRows(FIBITMAP* dib, size_t pixel, bool filtered) {
  const unsigned width = FreeImage_GetWidth(dib), height = FreeImage_GetHeight(dib);
  const size_t sourcePixel = FreeImage_GetBPP(dib) / 8;
  const size_t size = width * pixel;
  std::vector<uint8_t> rows((size + 1) * height);
  std::vector<uint8_t> above(size, 0), row(size), candidate(size);
  for (unsigned y = 0; y < height; ++y) {
    const BYTE* source = FreeImage_GetScanLine(dib, static_cast<int>(height - 1 - y));
    for (unsigned x = 0; x < width; ++x) {
      const BYTE* in = source + x * sourcePixel;
      uint8_t* out = &row[x * pixel];
      out[0] = in[FI_RGBA_RED];
      out[1] = in[FI_RGBA_GREEN];
      out[2] = in[FI_RGBA_BLUE];
      if (pixel == 4) out[3] = in[FI_RGBA_ALPHA];
    }
    uint8_t* line = &rows[y * (size + 1)];
    line[0] = None;
    FilterRow(None, row.data(), above.data(), size, pixel, line + 1);
    if (filtered) {
      uint64_t best = Cost(line + 1, size);
      for (const Filter filter : {Sub, Up, Average, Paeth}) {
        FilterRow(filter, row.data(), above.data(), size, pixel, candidate.data());
        const uint64_t cost = Cost(candidate.data(), size);
        if (cost >= best) continue;
        best = cost;
        line[0] = filter;
        std::copy(candidate.begin(), candidate.end(), line + 1);
      }
    }
    above.swap(row);
  }
  return rows;
}

void StoreUint32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

void PutUint32(std::vector<uint8_t>& out, uint32_t value) {
  out.resize(out.size() + 4);
  StoreUint32(&out[out.size() - 4], value);
}

// A chunk's CRC covers its type and data, the bytes from `start` + 4 on.
void PutCrc(std::vector<uint8_t>& out, size_t start) {
  PutUint32(out, libdeflate_crc32(0, &out[start + 4], out.size() - start - 4));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
  const size_t start = out.size();
  PutUint32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutCrc(out, start);
}

struct CompressorRelease {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// The IDAT chunk, `rows` compressed at `level` straight into the file, which holds the image once.
bool PutImageData(std::vector<uint8_t>& out, const std::vector<uint8_t>& rows, int level) {
  const std::unique_ptr<libdeflate_compressor, CompressorRelease> compressor(libdeflate_alloc_compressor(level));
  if (!compressor) return false;
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rows.size());
  const size_t start = out.size();
  out.reserve(start + 8 + bound + 4 + 12);  // the chunk, its CRC and IEND
  out.resize(start + 8 + bound);
  const size_t size = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), &out[start + 8], bound);
  if (size == 0) return false;
  out.resize(start + 8 + size);
  StoreUint32(&out[start], static_cast<uint32_t>(size));
  std::copy_n("IDAT", 4, &out[start + 4]);
  PutCrc(out, start);
  return true;
}

}  // namespace

bool WritePng(FIBITMAP* dib, int flags, const std::string& path) {
  if (!WrittenHere(dib, flags)) return SaveWithFreeImage(FIF_PNG, dib, flags, path);
  const int level = ZlibLevel(flags);
  // Like FreeImage, a 32-bit image whose every pixel is opaque is stored without its alpha channel.
  const size_t pixel = FreeImage_GetColorType(dib) == FIC_RGBALPHA ? 4 : 3;
  try {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutUint32(header, FreeImage_GetWidth(dib));
    PutUint32(header, FreeImage_GetHeight(dib));
    const uint8_t colourType = pixel == 4 ? 6 : 2;          // RGB with alpha, RGB
    header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits a channel, deflate, adaptive, no interlace
    PutChunk(file, "IHDR", header);
    std::vector<uint8_t> resolution;
    PutUint32(resolution, FreeImage_GetDotsPerMeterX(dib));
    PutUint32(resolution, FreeImage_GetDotsPerMeterY(dib));
    resolution.push_back(1);  // per metre
    PutChunk(file, "pHYs", resolution);
    // Filters cannot make stored bytes smaller, so an uncompressed file keeps its rows as they are.
    std::vector<uint8_t> rows = FilteredRows(dib, pixel, level > 0);
    const bool stoppable = rows.size() > kStoppableRows;
    std::function<std::optional<std::vector<uint8_t>>()> finish =
        [file = std::move(file), rows = std::move(rows), level]() mutable -> std::optional<std::vector<uint8_t>> {
      if (!PutImageData(file, rows, level)) return std::nullopt;
      std::vector<uint8_t>().swap(rows);  // not held while the file is written
      PutChunk(file, "IEND", {});
      return std::move(file);
    };
    const std::optional<std::vector<uint8_t>> finished =
        stoppable ? UnlessStopped<std::vector<uint8_t>>(std::move(finish)) : finish();
    return finished && WriteWholeFile(path, finished->data(), finished->size());
  } catch (const std::bad_alloc&) {
    return false;  // too large for the memory left: the file fails like any failed write
  }
}
