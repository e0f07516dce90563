#pragma once
#include "engine/file_state.h"
#include "engine/run_options.h"
#include "platform/replacing_file.h"

#include <FreeImage.h>

#include <memory>

// Writes the finished bitmap for the file's target path with the writer its format needs: DevIL for
// dds (with mipmaps), psd and pcx; the exact-colour-table writer for 8-bit bmp when asked; our own
// writers where FreeImage fails (JPEG XR, some icons, small JPEG 2000 images) or needs a repair
// (run-length-encoded bmp, the bits of pbm and wbmp); FreeImage for everything else.
// The file is written beside the target into a temporary file; it replaces the target only when
// the caller commits it, so a failure or a file dropped uncommitted leaves the old target intact.
// Null when the file could not be written, or when the image is larger than its format can hold,
// with the reason in `file.failure`.
std::unique_ptr<ReplacingFile> WriteOutput(FIBITMAP* dib, FileState& file, const OutputOptions& options);

// The encoding step of WriteOutput alone: the whole file, as WriteOutput would place it, written at
// `path`, which names any file open for writing (an unnamed file's "/proc/self/fd/…", say). False,
// with the reason in `file.failure`, when the image is larger than its format can hold or the writer
// fails.
bool EncodeOutput(FIBITMAP* dib, FileState& file, const OutputOptions& options, const std::string& path);
