#pragma once
// What the preview shows of one file: its source and its output side by side, with their sizes.
// The output is the file the run would write, made by the same stages and writer but kept in memory
// (EncodeInMemory) and decoded again for showing, so that the size shown is the size written and
// the picture shown is the picture written.
#include "engine/failure_reason.h"
#include "engine/preview/shown_image.h"
#include "engine/run_options.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct Preview {
  std::optional<ShownImage> source;  // nothing when the source cannot be decoded
  std::optional<ShownImage> output;  // nothing when the conversion failed or its file cannot be shown
  uint64_t sourceBytes = 0;
  uint64_t outputBytes = 0;         // 0 when the conversion failed
  Failure failure = Failure::None;  // why there is no output
  MemoryNeed memory;                // with Failure::OverMemoryBudget
};

// The preview of the file at `sourcePath`, the entry at `place` (from 0) of the run's input: it
// takes the "%n%" and "%rnd%" that entry gets when every file before it is written.
Preview MakePreview(const std::string& sourcePath, size_t place, const RunOptions& run);
