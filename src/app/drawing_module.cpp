// The executable's side of the drawing module: the drawing functions, forwarded to the module, which
// is opened on the first call that has something to draw.
#include "app/drawing_module.h"
#include "engine/frame_stage.h"
#include "engine/watermark_font.h"
#include "engine/watermark_stage.h"
#include "platform/program_data.h"
#include "settings/settings.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

std::atomic<const DrawingEntries*> loaded = nullptr;

// The module's functions; null, after saying why once, when it cannot be opened (then nothing is
// drawn and the font does not load, so a run that needs them fails as with a missing font).
const DrawingEntries* Drawing() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Never closed: its code runs until the process ends.
    void* module = dlopen(ProgramModulePath("vantorel-drawing.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    auto* entry = module ? reinterpret_cast<DrawingEntry*>(dlsym(module, DrawingEntryName)) : nullptr;
    if (entry) loaded = entry();
    else std::fprintf(stderr, "vantorel: drawing is not available: %s\n", dlerror());
  });
  return loaded;
}

}  // namespace

Bitmap FrameStage(Bitmap bitmap, unsigned width, unsigned height) {
  if (!bitmap || settings.doFrame == 0) return bitmap;
  const DrawingEntries* drawing = Drawing();
  return drawing ? drawing->frameStage(std::move(bitmap), width, height) : nullptr;
}

Bitmap WatermarkStage(Bitmap bitmap, unsigned width, unsigned height, const FileState& file) {
  if (!bitmap || settings.doWatermark == 0) return bitmap;
  const DrawingEntries* drawing = Drawing();
  return drawing ? drawing->watermarkStage(std::move(bitmap), width, height, file) : nullptr;
}

bool LoadWatermarkFont() {
  const DrawingEntries* drawing = Drawing();
  return drawing && drawing->loadWatermarkFont();
}

// Only a loaded module can hold a font.
void ReleaseWatermarkFont() {
  if (const DrawingEntries* drawing = loaded.load()) drawing->releaseWatermarkFont();
}
