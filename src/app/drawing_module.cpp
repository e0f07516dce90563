// The executable's side of the drawing module: the drawing functions, forwarded to the module, which
// is opened on the first call that has something to draw.
#include "app/drawing_module.h"
#include "engine/frame_stage.h"
#include "engine/watermark_font.h"
#include "engine/watermark_stage.h"
#include "platform/console.h"
#include "platform/program_module.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

std::atomic<const DrawingEntries*> loaded = nullptr;

// The module's functions; null, after saying why once, when it cannot be opened (then nothing is
// drawn and the font does not load, so a run that needs them fails as with a missing font).
const DrawingEntries* Drawing() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::string error;
    auto* entry = reinterpret_cast<DrawingEntry*>(ProgramModuleEntry("vantorel-drawing.so", DrawingEntryName, error));
    if (entry) loaded = entry();
    else WriteWarningLine("vantorel: drawing is not available: " + error);  // names the module's path
  });
  return loaded;
}

}  // namespace

Bitmap FrameStage(Bitmap bitmap, unsigned width, unsigned height, const FrameOptions& frame) {
  if (!bitmap || frame.kind == FrameKind::None) return bitmap;
  const DrawingEntries* drawing = Drawing();
  return drawing ? drawing->frameStage(std::move(bitmap), width, height, frame) : nullptr;
}

Bitmap WatermarkStage(Bitmap bitmap, unsigned width, unsigned height, const FileState& file, const RunOptions& run) {
  if (!bitmap || run.watermark.kind == WatermarkKind::None) return bitmap;
  const DrawingEntries* drawing = Drawing();
  return drawing ? drawing->watermarkStage(std::move(bitmap), width, height, file, run) : nullptr;
}

bool LoadWatermarkFont(const WatermarkFontRequest& request) {
  const DrawingEntries* drawing = Drawing();
  return drawing && drawing->loadWatermarkFont(request);
}

// Only a loaded module can hold a font.
void ReleaseWatermarkFont() {
  if (const DrawingEntries* drawing = loaded.load()) drawing->releaseWatermarkFont();
}
