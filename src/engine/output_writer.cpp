/*
 * Chooses a writer for the finished bitmap and saves it into a temporary file beside the target,
 * which the returned object replaces onto the target when committed.
 */
#include "engine/output_writer.h"

#include "engine/bilevel_writer.h"
#include "engine/bmp_writer.h"
#include "engine/devil_writer.h"
#include "engine/exact_bmp_writer.h"
#include "engine/freeimage_io.h"
#include "engine/ico_writer.h"
#include "engine/j2k_writer.h"
#include "engine/jxr_writer.h"
#include "engine/output_naming.h"
#include "engine/png_writer.h"
#include "platform/replacing_file.h"
#include "settings/format_tables.h"

#include <cerrno>

namespace {

bool WriteFile(FIBITMAP* dib, const OutputFormat* format, int depth, const OutputOptions& output,
               const std::string& path) {
  const std::string& extension = output.extension;
  // Rows marked for DevIL are written by it whatever their extension, and DDS is flagged
  // separately.
  if (format && format->writer == Writer::DevIL)
    return WriteWithDevil(dib, format->formatNumber, extension == "dds", path);
  // The exact-colour-table writer is used only for 8-bit output; every other BMP goes through the
  // ordinary BMP writer.
  if (extension == "bmp")
    return depth == 8 && output.colourTable == ColourTable::Exact ? WriteExactBmp(dib, output.saveFlags, path)
                                                                  : WriteBmp(dib, output.saveFlags, path);
  if (extension == "jxr") return WriteJxr(dib, path);
  if (extension == "png") return WritePng(dib, output.saveFlags, path);
  if (extension == "pbm" || extension == "wbmp")
    return WriteBilevel(dib, static_cast<FREE_IMAGE_FORMAT>(output.formatNumber), output.saveFlags, path);
  // ICO uses its own writer only when FreeImage cannot write this size and depth; otherwise it
  // falls through to the generic save.
  if (extension == "ico" &&
      !FreeImageWritesIco(FreeImage_GetWidth(dib), FreeImage_GetHeight(dib), FreeImage_GetBPP(dib)))
    return WriteIco(dib, path);
  if (extension == "j2k" || extension == "jp2")
    return WriteJpeg2000(dib, static_cast<FREE_IMAGE_FORMAT>(output.formatNumber), output.saveFlags, path);
  // Any extension not matched above is saved by FreeImage under the output's format number.
  return SaveWithFreeImage(static_cast<FREE_IMAGE_FORMAT>(output.formatNumber), dib, output.saveFlags, path);
}

}  // namespace

std::unique_ptr<ReplacingFile> WriteOutput(FIBITMAP* dib, FileState& file, const OutputOptions& options) {
  // A missing bitmap or an unnamed target counts as a stage failure, and no file is created.
  if (!dib || file.targetPath.empty()) {
    file.failure = Failure::StageFailed;
    return nullptr;
  }
  const OutputFormat* format = FindOutputFormat(options.extension);
  // The size check comes before the temporary file exists, so an oversized image leaves nothing
  // behind on disk.
  if (format && !SizeFits(*format, FreeImage_GetWidth(dib), FreeImage_GetHeight(dib))) {
    file.failure = Failure::TooLargeForFormat;
    return nullptr;
  }
  // Cleared so that WriteFailure sees only an errno set while this file is being written.
  errno = 0;
  auto output = std::make_unique<ReplacingFile>(file.targetPath, TemporaryPath(file.targetPath, options.extension));
  if (!output->Ok() || !WriteFile(dib, format, file.outputBitDepth, options, output->TemporaryPath())) {
    file.failure = WriteFailure(errno);
    return nullptr;
  }
  // The caller now owns the uncommitted temporary file.
  return output;
}
