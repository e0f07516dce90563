#pragma once
// The conversion of one file, with the output format, depth and flags the front end put into the job.
// Reads settings and the job without locking, since neither changes while a run is active; all that
// belongs to the file is in its own state, so several files may be converted at once.
#include "engine/file_state.h"
#include "platform/replacing_file.h"

#include <memory>

// Decodes the file's source, runs every stage, names the output from the file's numbers and writes
// it into a temporary file beside the target, not yet committed. Null when the file fails, with the
// reason in `file.failure`; the target path stays empty when it fails before it is named.
std::unique_ptr<ReplacingFile> ProduceOutput(FileState& file);

// ProduceOutput, then the output onto its target. True when the output file was written.
bool ConvertFile(FileState& file);
