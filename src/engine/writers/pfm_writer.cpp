#include "engine/writers/pfm_writer.h"

#include "platform/stop_request.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

bool WritePfm(FIBITMAP* dib, const std::string& path) {
  if (!dib || FreeImage_GetImageType(dib) != FIT_RGBF) return false;
  const unsigned width = FreeImage_GetWidth(dib), height = FreeImage_GetHeight(dib);
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  // The samples are the machine's floats, little-endian on every platform this program builds for.
  static_assert(sizeof(FIRGBF) == 12);
  bool written = std::fprintf(file.get(), "PF\n%u %u\n-1.000000\n", width, height) > 0;
  // FreeImage's first scan line is the bottom row: the order the file wants.
  for (unsigned y = 0; written && y < height; ++y) {
    if (StopAsked()) return false;
    written = std::fwrite(FreeImage_GetScanLine(dib, static_cast<int>(y)), sizeof(FIRGBF), width, file.get()) == width;
  }
  return std::fclose(file.release()) == 0 && written;
}
