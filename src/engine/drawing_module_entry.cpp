// The drawing module's entry point: the executable opens the module and asks it for its functions.
#include "app/drawing_module.h"
#include "engine/frame_stage.h"
#include "engine/watermark_font.h"
#include "engine/watermark_stage.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) const DrawingEntries* vantorel_drawing_entries() {
  static constexpr DrawingEntries entries = {FrameStage, WatermarkStage, LoadWatermarkFont, ReleaseWatermarkFont};
  return &entries;
}

// The executable calls it through this type.
static_assert(std::is_same_v<decltype(vantorel_drawing_entries), DrawingEntry>);
