// A bitmap file through the decoder the pipeline reads every source with: the memory estimate from
// its headers, header checks, the rewrite of V4/V5 and odd headers, the RLE decoder, then FreeImage.
#include "app/program.h"
#include "engine/bmp/bmp_source.h"
#include "engine/memory_estimate.h"
#include "settings/input_formats.h"

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FreeImage_Initialise(FALSE);
  RebuildAcceptedInputExtensions();
  return 0;
}

// The program decodes nothing its memory budget refuses. This target's budget is small, so that every
// input stays quick under the sanitizers and far below the fuzzer's memory limit.
constexpr uint64_t kBudget = uint64_t{512} << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Any declared size gives an estimate, without overflow, at least the bitmap it declares.
  if (const std::optional<DeclaredBitmap> declared = DeclaredBmp(data, size)) {
    const uint64_t pixelBytes = (uint64_t{declared->width} * declared->depth + 7) / 8 * declared->height;
    const uint64_t estimate = EstimatePeakMemory(*declared, RunOptions{});
    if (estimate < pixelBytes) __builtin_trap();
    if (estimate > kBudget) return 0;
  }
  const Bitmap bitmap = DecodeBmp(data, size);
  // A decoded bitmap must be whole: touching its last line finds a short buffer.
  if (bitmap) {
    const unsigned height = FreeImage_GetHeight(bitmap.get());
    if (height > 0 && FreeImage_GetBits(bitmap.get())) {
      volatile BYTE sink = *FreeImage_GetScanLine(bitmap.get(), height - 1);
      (void)sink;
    }
  }
  return 0;
}
