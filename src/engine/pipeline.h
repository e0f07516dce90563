#pragma once
// The conversion of one file as the run describes it. The run is shared read-only; all that belongs
// to the file is in its own state, so several files may be converted at once.
#include "engine/file_state.h"
#include "engine/memory_budget.h"
#include "engine/run_options.h"
#include "platform/replacing_file.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Decodes the file's source, runs every stage, names the output from the file's numbers and writes
// it into a temporary file beside the target, not yet committed. Null when the file fails, with the
// reason in `file.failure`; the target path stays empty when it fails before it is named. The file
// holds its estimated peak memory in `budget`, at its `turn` in the run, while it is converted; a
// file whose estimate exceeds the whole budget fails without being decoded.
std::unique_ptr<ReplacingFile> ProduceOutput(FileState& file, const RunOptions& run, MemoryBudget& budget, size_t turn);

// The bytes of the file that ProduceOutput would write, made by the same stages and writer but
// encoded into memory: nothing is named, and nothing is written to any folder. Nothing, with the
// reason in `file.failure`, when the file fails. The file holds a budget of its own (the run's).
std::optional<std::vector<uint8_t>> EncodeInMemory(FileState& file, const RunOptions& run);

// ProduceOutput with a budget of its own (the run's), then the output onto its target. True when the
// output file was written.
bool ConvertFile(FileState& file, const RunOptions& run);
