/*
 * Builds the preview of one file: its source read from disk, and its output encoded in memory and
 * decoded back. A stop request is checked before encoding and again before the output is decoded.
 * Memory running out while decoding leaves that picture empty, without losing the sizes already
 * found.
 */
#include "engine/preview/preview_conversion.h"

#include "engine/bmp/bmp_source.h"
#include "engine/file_state.h"
#include "engine/pipeline.h"
#include "engine/preview/output_decoding.h"
#include "engine/tokens.h"
#include "platform/file_status.h"
#include "platform/stop_request.h"
#include "settings/random_numbers.h"

#include <new>

namespace {

std::optional<ShownImage> ShownSource(const std::string& path) {
  // Only bad_alloc is caught; other exceptions from loading reach the caller.
  try {
    const Bitmap source = LoadBmpSource(path);
    return ShownFromBitmap(source.get());
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace

Preview MakePreview(const std::string& sourcePath, size_t place, const RunOptions& run) {
  Preview preview;
  preview.sourceBytes = FileSize(sourcePath);
  // The source is shown even when the preview then stops.
  preview.source = ShownSource(sourcePath);

  if (StopAsked()) {
    preview.failure = Failure::Stopped;
    return preview;
  }
  FileState file;
  file.sourcePath = sourcePath;
  // Gives this file the naming numbers of its place, as if every earlier file had been written.
  NumberAsWritten(file, run.numbers, place, RandomNumbersDrawn());
  const std::optional<std::vector<uint8_t>> bytes = EncodeInMemory(file, run);
  if (!bytes) {
    preview.failure = file.failure;
    // Memory needs are copied so that an over-budget failure can say how much was needed.
    preview.memory = file.memory;
    return preview;
  }
  preview.outputBytes = bytes->size();
  // Decoding a large output for showing takes as long as encoding it: not for a preview cut short.
  if (StopAsked()) {
    preview.failure = Failure::Stopped;
    return preview;
  }
  try {
    // If decoding fails, the failure stays None while outputBytes holds the real size: the size is
    // shown without a picture.
    preview.output = DecodeOutputForShowing(*run.output.format, *bytes);
  } catch (const std::bad_alloc&) {
    preview.output.reset();
  }
  return preview;
}
