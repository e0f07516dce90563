#pragma once
#include "engine/file_state.h"
#include "platform/replacing_file.h"

#include <FreeImage.h>

#include <memory>

// Writes the finished bitmap for the file's target path with the writer of its format's row
// (engine/formats/format_table.cpp), the saves of formats that cannot run at once taking turns.
// The file is written beside the target into a temporary file; it replaces the target only when
// the caller commits it, so a failure or a file dropped uncommitted leaves the old target intact.
// Null when the file could not be written, or when the image is larger than its format can hold,
// with the reason in `file.failure`.
std::unique_ptr<ReplacingFile> WriteOutput(FIBITMAP* dib, FileState& file);
