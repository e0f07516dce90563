#include "engine/writers/output_writer.h"

#include "engine/formats/format_table.h"
#include "engine/output_naming.h"
#include "platform/replacing_file.h"
#include "platform/stop_request.h"

#include <cerrno>
#include <ctime>
#include <mutex>

namespace {

// The saves of formats whose library keeps what it writes in static storage, one at a time.
std::mutex oneSaveAtATime;

bool WriteFile(FIBITMAP* dib, int depth, const OutputOptions& output, const std::string& path) {
  const OutputFormat& format = *output.format;
  std::unique_lock<std::mutex> turn;
  if (!format.parallelSaves) turn = std::unique_lock(oneSaveAtATime);
  if (StopAsked()) return false;  // stopped while it waited for its turn
  return format.write(dib, {format, output.saveFlags, depth, output.colourTable == ColourTable::Exact}, path);
}

// Whether the finished bitmap can be encoded in its format; the reason in `file.failure` when not.
bool CanEncode(FIBITMAP* dib, FileState& file, const OutputOptions& options) {
  if (!dib || !options.format) {
    file.failure = Failure::StageFailed;
    return false;
  }
  if (!SizeFits(*options.format, FreeImage_GetWidth(dib), FreeImage_GetHeight(dib))) {
    file.failure = Failure::TooLargeForFormat;
    return false;
  }
  return true;
}

}  // namespace

bool EncodeOutput(FIBITMAP* dib, FileState& file, const OutputOptions& options, const std::string& path) {
  if (!CanEncode(dib, file, options)) return false;
  errno = 0;
  if (!WriteFile(dib, file.outputBitDepth, options, path)) {
    // A writer asked to stop fails on purpose: its sink refused the rest of the file.
    file.failure = StopAsked() ? Failure::Stopped : WriteFailure(errno);
    return false;
  }
  return true;
}

std::unique_ptr<ReplacingFile> WriteOutput(FIBITMAP* dib, FileState& file, const OutputOptions& options) {
  if (file.targetPath.empty()) {
    file.failure = Failure::StageFailed;
    return nullptr;
  }
  // Checked before the temporary file is made, so that an image too large for its format fails as
  // such even where no file could be made.
  if (!CanEncode(dib, file, options)) return nullptr;
  errno = 0;
  // Below the output folder, the file's folders are entered without following another user's link.
  const TreePath target{options.folder, file.targetPath.substr(options.folder.size())};
  auto output = std::make_unique<ReplacingFile>(target, TemporaryName(std::time(nullptr), options.extension));
  if (!output->Ok()) {
    file.failure = output->Refusal() == Protection::ForeignLink ? Failure::ForeignLink : WriteFailure(errno);
    return nullptr;
  }
  if (!EncodeOutput(dib, file, options, output->TemporaryPath())) return nullptr;
  return output;
}
