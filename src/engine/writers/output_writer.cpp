#include "engine/writers/output_writer.h"

#include "engine/formats/format_table.h"
#include "engine/output_naming.h"
#include "platform/replacing_file.h"

#include <cerrno>
#include <mutex>

namespace {

// The saves of formats whose library keeps what it writes in static storage, one at a time.
std::mutex oneSaveAtATime;

bool WriteFile(FIBITMAP* dib, int depth, const OutputOptions& output, const std::string& path) {
  const OutputFormat& format = *output.format;
  std::unique_lock<std::mutex> turn;
  if (!format.parallelSaves) turn = std::unique_lock(oneSaveAtATime);
  return format.write(dib, {format, output.saveFlags, depth, output.colourTable == ColourTable::Exact}, path);
}

}  // namespace

std::unique_ptr<ReplacingFile> WriteOutput(FIBITMAP* dib, FileState& file, const OutputOptions& options) {
  if (!dib || file.targetPath.empty() || !options.format) {
    file.failure = Failure::StageFailed;
    return nullptr;
  }
  if (!SizeFits(*options.format, FreeImage_GetWidth(dib), FreeImage_GetHeight(dib))) {
    file.failure = Failure::TooLargeForFormat;
    return nullptr;
  }
  errno = 0;
  auto output = std::make_unique<ReplacingFile>(file.targetPath, TemporaryPath(file.targetPath, options.extension));
  if (!output->Ok() || !WriteFile(dib, file.outputBitDepth, options, output->TemporaryPath())) {
    file.failure = WriteFailure(errno);
    return nullptr;
  }
  return output;
}
