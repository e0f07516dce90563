// The drawing module's entry point: the core opens the module and asks it for its entry points.
#include "drawing/drawing_interface.h"
#include "drawing/frame_stage.h"
#include "drawing/watermark_font.h"
#include "drawing/watermark_stage.h"

#include <type_traits>

namespace {

std::optional<std::string> FontFamily(const std::string& name, double points, FontStyle style) {
  const std::optional<Font> font = Font::Load(name, points, style);
  return font ? std::optional<std::string>(font->Family()) : std::nullopt;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const DrawingInterface* vantorel_drawing_interface() {
  static constexpr DrawingInterface entries = {FrameStage, WatermarkStage, LoadWatermarkFont, ReleaseWatermarkFont,
                                               FontFamily};
  return &entries;
}

// The core calls it through this type.
static_assert(std::is_same_v<decltype(vantorel_drawing_interface), DrawingInterfaceEntry>);
