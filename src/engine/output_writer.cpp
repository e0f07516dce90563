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
#include "platform/replacing_file.h"
#include "settings/format_tables.h"
#include "settings/settings.h"

namespace {

bool WriteFile(FIBITMAP* dib, int depth, const std::string& path) {
  const std::string& extension = job.outputExtension;
  const OutputFormat* format = FindOutputFormat(extension);
  if (format && format->writer == Writer::DevIL)
    return WriteWithDevil(dib, format->formatNumber, extension == "dds", path);
  if (extension == "bmp")
    return depth == 8 && settings.bmpColorTable == 1 ? WriteExactBmp(dib, job.saveFlags, path)
                                                                   : WriteBmp(dib, job.saveFlags, path);
  if (extension == "jxr") return WriteJxr(dib, path);
  if (extension == "pbm" || extension == "wbmp")
    return WriteBilevel(dib, static_cast<FREE_IMAGE_FORMAT>(job.saveFormatId), job.saveFlags, path);
  if (extension == "ico" &&
      !FreeImageWritesIco(FreeImage_GetWidth(dib), FreeImage_GetHeight(dib), FreeImage_GetBPP(dib)))
    return WriteIco(dib, path);
  if (extension == "j2k" || extension == "jp2")
    return WriteJpeg2000(dib, static_cast<FREE_IMAGE_FORMAT>(job.saveFormatId), job.saveFlags, path);
  return SaveWithFreeImage(static_cast<FREE_IMAGE_FORMAT>(job.saveFormatId), dib, job.saveFlags, path);
}

}  // namespace

std::unique_ptr<ReplacingFile> WriteOutput(FIBITMAP* dib, const FileState& file) {
  if (!dib || file.targetPath.empty()) return nullptr;
  // Console runs write unnamed temporary files, so that even a killed run leaves none. The window keeps
  // named ones: with unnamed outputs a window run on an X server did not end on Alt+X afterwards
  // (seen in the end-to-end test of converting from the window; the cause is not yet found).
  const auto start = job.consoleMode == 1 ? ReplacingFile::Start::UnnamedWherePossible : ReplacingFile::Start::Named;
  auto output = std::make_unique<ReplacingFile>(file.targetPath, TemporaryPath(file.targetPath), start);
  if (!output->Ok() || !WriteFile(dib, file.outputBitDepth, output->TemporaryPath())) return nullptr;
  return output;
}
