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
#include "settings/settings.h"

#include <cerrno>

namespace {

bool WriteFile(FIBITMAP* dib, const OutputFormat* format, int depth, const std::string& path) {
  const std::string& extension = job.outputExtension;
  if (format && format->writer == Writer::DevIL)
    return WriteWithDevil(dib, format->formatNumber, extension == "dds", path);
  if (extension == "bmp")
    return depth == 8 && settings.bmpColorTable == 1 ? WriteExactBmp(dib, job.saveFlags, path)
                                                                   : WriteBmp(dib, job.saveFlags, path);
  if (extension == "jxr") return WriteJxr(dib, path);
  if (extension == "png") return WritePng(dib, job.saveFlags, path);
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

std::unique_ptr<ReplacingFile> WriteOutput(FIBITMAP* dib, FileState& file) {
  if (!dib || file.targetPath.empty()) {
    file.failure = Failure::StageFailed;
    return nullptr;
  }
  const OutputFormat* format = FindOutputFormat(job.outputExtension);
  if (format && !SizeFits(*format, FreeImage_GetWidth(dib), FreeImage_GetHeight(dib))) {
    file.failure = Failure::TooLargeForFormat;
    return nullptr;
  }
  errno = 0;
  auto output = std::make_unique<ReplacingFile>(file.targetPath, TemporaryPath(file.targetPath));
  if (!output->Ok() || !WriteFile(dib, format, file.outputBitDepth, output->TemporaryPath())) {
    file.failure = WriteFailure(errno);
    return nullptr;
  }
  return output;
}
