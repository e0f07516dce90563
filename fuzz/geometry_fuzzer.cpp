// A profile's geometry settings (sizes, frame bands, the text box's padding and leading, watermark
// offsets, positions and angles) through the arithmetic of the stages that use them, on images of
// a few pixels. Settings keep whatever 32-bit number a profile gives, so with the sanitizers an
// overflow on any of them is a fault here.
#include "cli/profile.h"
#include "drawing/text_box.h"
#include "engine/run_preparation.h"
#include "engine/stages/resize_stage.h"
#include "engine/stages/watermark_placement.h"
#include "memory_path.h"
#include "settings/settings.h"

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FreeImage_Initialise(FALSE);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryPath file;
  ResetSettings(DefaultSet::Console);
  ReadProfile(file.Hold(data, size));
  JobState fuzzed;
  fuzzed.outputExtension = "bmp";
  const RunOptions run = *DescribeRun(settings, fuzzed);
  const ResizeOptions& resize = run.transform.resize;
  const TextWatermarkOptions& text = run.watermark.text;

  volatile int64_t sink = TargetSize(resize.width, resize.widthUnit, 12);
  sink = TargetSize(resize.height, resize.heightUnit, 8);
  // Measures as a font of about 14 points gives them, for one line and for three.
  for (const size_t breaks : {size_t{0}, size_t{2}}) {
    if (const auto box = TextBoxOf(37.4, 16.6, breaks, text)) {
      sink = static_cast<int64_t>(LineTop(*box, breaks)) + LineStart(30, box->width, text);
    }
  }
  (void)sink;

  constexpr unsigned kWidth = 12, kHeight = 8;
  for (const WatermarkPlacement& placement : {text.placement, run.watermark.image.placement}) {
    PlaceWatermark(Bitmap(FreeImage_Allocate(kWidth, kHeight, 24)), Bitmap(FreeImage_Allocate(5, 3, 32)), kWidth,
                   kHeight, placement, run.frame);
  }
  return 0;
}
