/*
 * Resolves the drawing entry points once per process, from those handed over by UseLinkedDrawing
 * or those the module exports. When neither is available, it falls back to a table of entries that
 * draw nothing and load no font.
 */
#include "engine/drawing_module.h"

#include "platform/console.h"
#include "platform/program_module.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

Bitmap NoDrawing(Bitmap, unsigned, unsigned, const FrameOptions&) { return nullptr; }
Bitmap NoWatermark(Bitmap, unsigned, unsigned, const FileState&, const RunOptions&) { return nullptr; }
bool NoFont(const WatermarkFontRequest&) { return false; }
void NothingToRelease() {}
std::optional<std::string> NoFamily(const std::string&, double, FontStyle) { return std::nullopt; }

constexpr DrawingInterface kUnavailable = {NoDrawing, NoWatermark, NoFont, NothingToRelease, NoFamily};

// The entry points in use, the open module's or those handed over; null before either.
std::atomic<const DrawingInterface*> entries = nullptr;

}  // namespace

const DrawingInterface& Drawing() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Entries handed over before the first call win, and the module is then never opened.
    if (entries.load()) return;
    std::string error;
    auto* entry = reinterpret_cast<DrawingInterfaceEntry*>(
        ProgramModuleEntry("vantorel-drawing.so", DrawingInterfaceName, error));
    if (entry) entries = entry();
    else WriteWarningLine("vantorel: drawing is not available: " + error);  // names the module's path
  });
  const DrawingInterface* drawing = entries.load();
  // A failed open leaves entries null, so every later call gets the do-nothing table without
  // trying the module again.
  return drawing ? *drawing : kUnavailable;
}

void ReleaseLoadedWatermarkFont() {
  if (const DrawingInterface* drawing = entries.load()) drawing->releaseWatermarkFont();
}

void UseLinkedDrawing(const DrawingInterface& linked) { entries = &linked; }
