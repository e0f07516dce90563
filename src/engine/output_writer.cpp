#include "engine/output_writer.h"

#include "engine/formats/format_table.h"
#include "engine/output_naming.h"
#include "platform/replacing_file.h"
#include "settings/settings.h"

#include <cerrno>
#include <mutex>

namespace {

// The saves of formats whose library keeps what it writes in static storage, one at a time.
std::mutex oneSaveAtATime;

bool WriteFile(FIBITMAP* dib, const OutputFormat& format, int depth, const std::string& path) {
  std::unique_lock<std::mutex> turn;
  if (!format.parallelSaves) turn = std::unique_lock(oneSaveAtATime);
  return format.write(dib, {format, job.saveFlags, depth, settings.bmpColorTable == 1}, path);
}

}  // namespace

std::unique_ptr<ReplacingFile> WriteOutput(FIBITMAP* dib, FileState& file) {
  const OutputFormat* format = FindOutputFormat(job.outputExtension);
  if (!dib || file.targetPath.empty() || !format) {
    file.failure = Failure::StageFailed;
    return nullptr;
  }
  if (!SizeFits(*format, FreeImage_GetWidth(dib), FreeImage_GetHeight(dib))) {
    file.failure = Failure::TooLargeForFormat;
    return nullptr;
  }
  errno = 0;
  auto output = std::make_unique<ReplacingFile>(file.targetPath, TemporaryPath(file.targetPath));
  if (!output->Ok() || !WriteFile(dib, *format, file.outputBitDepth, output->TemporaryPath())) {
    file.failure = WriteFailure(errno);
    return nullptr;
  }
  return output;
}
