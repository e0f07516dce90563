#include "engine/pipeline.h"

#include "engine/bmp/bmp_source.h"
#include "engine/drawing_module.h"
#include "engine/existing_output.h"
#include "engine/memory_estimate.h"
#include "engine/output_naming.h"
#include "engine/stages/flip_stage.h"
#include "engine/stages/icon_limit.h"
#include "engine/stages/output_depth.h"
#include "engine/stages/resize_stage.h"
#include "engine/stages/rotation_stage.h"
#include "engine/stages/tone_stages.h"
#include "engine/writers/output_writer.h"
#include "platform/anonymous_file.h"
#include "platform/file_status.h"
#include "platform/mapped_file.h"
#include "platform/stop_request.h"

#include <new>
#include <optional>
#include <unistd.h>

namespace {

// The file's estimated peak memory, from its headers, before anything is allocated for its image;
// 0 for a file they do not describe, which the decoder refuses without needing more than them.
uint64_t NeededMemory(const MappedFile& source, const RunOptions& run) {
  const std::optional<DeclaredBitmap> declared = source.Ok() ? DeclaredBmp(source.Data(), source.Size()) : std::nullopt;
  return declared ? EstimatePeakMemory(*declared, run) : 0;
}

// True, with the reason in `file.failure`, once the run was asked to stop: the stages left are not
// worth their time. Looked at between stages; the writers look for themselves.
bool Stopped(FileState& file) {
  if (!StopAsked()) return false;
  file.failure = Failure::Stopped;
  return true;
}

// Decodes the file's source and runs every stage up to the output depth, holding the file's share
// of `budget` in `share` from before the decoding. Nothing when the file failed before its stages
// (the reason in `file.failure`); a null bitmap when a stage gave no image.
std::optional<Bitmap> FinishedImage(FileState& file, const RunOptions& run, MemoryBudget& budget, size_t turn,
                                    std::optional<BudgetShare>& share) {
  Bitmap bitmap;
  {
    const MappedFile source(file.sourcePath);  // unmapped once decoded
    file.sourceBytes = source.Size();
    const uint64_t needed = NeededMemory(source, run);
    if (needed > budget.Limit()) {
      file.failure = Failure::OverMemoryBudget;
      file.memory = {needed, budget.Limit()};
      return std::nullopt;
    }
    share.emplace(budget, needed, turn);
    // Every source is a Windows bitmap, whatever its extension.
    bitmap = LoadBmpSource(source);
  }
  file.outputBitDepth = run.output.bitDepth;
  file.sourceBitDepth = static_cast<int32_t>(BitmapDepth(bitmap));
  unsigned width = BitmapWidth(bitmap);
  unsigned height = BitmapHeight(bitmap);
  if (width == 0 || height == 0) {
    file.failure = IsSpecialFile(file.sourcePath)               ? Failure::NotARegularFile
                   : access(file.sourcePath.c_str(), R_OK) == 0 ? Failure::NotABitmap
                                                                : Failure::Unreadable;
    return std::nullopt;
  }

  if (Stopped(file)) return std::nullopt;
  bitmap = RotationStage(std::move(bitmap), run.transform.rotation);
  width = BitmapWidth(bitmap);
  height = BitmapHeight(bitmap);
  bitmap = ResizeStage(std::move(bitmap), width, height, run.transform.resize);
  width = BitmapWidth(bitmap);
  height = BitmapHeight(bitmap);
  bitmap = IconLimitStage(std::move(bitmap), width, height, run.output);
  if (Stopped(file)) return std::nullopt;
  // The image keeps this size from here on, and its output depth follows from the source alone:
  // both are known before the watermark, whose "%width%", "%height%" and "%bpp%" show this file's
  // values, as the output name does.
  file.width = static_cast<int32_t>(width);
  file.height = static_cast<int32_t>(height);
  ResolveOutputDepth(file, run.output);
  FlipStage(bitmap, run.transform.flip);
  bitmap = ColourAdjustmentStage(std::move(bitmap), run.adjustment);
  bitmap = GreyscaleStage(std::move(bitmap), run.adjustment);
  bitmap = ThresholdStage(std::move(bitmap), run.adjustment);
  if (Stopped(file)) return std::nullopt;
  // The drawing module is opened only when there is something to draw.
  if (bitmap && run.frame.kind != FrameKind::None)
    bitmap = Drawing().drawFrame(std::move(bitmap), width, height, run.frame);
  if (bitmap && run.watermark.kind != WatermarkKind::None)
    bitmap = Drawing().drawWatermark(std::move(bitmap), width, height, file, run);
  if (Stopped(file)) return std::nullopt;
  return BitDepthStage(std::move(bitmap), file, run.output);
}

// True, with the reason in `file.failure`, when the run keeps the output the file would replace:
// it is there, and the run skips existing outputs or this one is not older than its source. The
// worker decides for good in input order; this only spares the work.
bool KeepsExisting(const OutputOptions& output) {
  return output.existing == ExistingFiles::Skip || output.existing == ExistingFiles::Newer;
}

bool OutputKept(FileState& file, const OutputOptions& output) {
  if (!KeepsExisting(output) || !EntryIdentityOf(file.targetPath)) return false;
  file.failure = KeptExistingOutput(output, file.sourcePath, file.targetPath);
  return file.failure != Failure::None;
}

std::unique_ptr<ReplacingFile> Produce(FileState& file, const RunOptions& run, MemoryBudget& budget, size_t turn) {
  // A name that does not follow the image is known before the source is even read.
  if (KeepsExisting(run.output) && !NameDependsOnImage(run.output)) {
    file.targetPath = TargetPath(file, run.output);
    if (OutputKept(file, run.output)) return nullptr;
  }
  std::optional<BudgetShare> share;
  const std::optional<Bitmap> bitmap = FinishedImage(file, run, budget, turn, share);
  if (!bitmap) return nullptr;
  // Named after the depth stage, so that "%bpp%", "%width%" and "%height%" see the final values.
  file.targetPath = TargetPath(file, run.output);
  if (OutputKept(file, run.output)) return nullptr;
  return WriteOutput(bitmap->get(), file, run.output);
}

std::optional<std::vector<uint8_t>> Encode(FileState& file, const RunOptions& run) {
  MemoryBudget budget(run.memoryBudget);
  std::optional<BudgetShare> share;
  const std::optional<Bitmap> bitmap = FinishedImage(file, run, budget, 0, share);
  if (!bitmap) return std::nullopt;
  const AnonymousFile output;
  if (!output.Ok()) {
    file.failure = Failure::WriteFailed;
    return std::nullopt;
  }
  if (!EncodeOutput(bitmap->get(), file, run.output, output.Path())) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = output.Bytes();
  if (!bytes) file.failure = Failure::WriteFailed;
  return bytes;
}

}  // namespace

std::unique_ptr<ReplacingFile> ProduceOutput(FileState& file, const RunOptions& run, MemoryBudget& budget,
                                             size_t turn) {
  try {
    return Produce(file, run, budget, turn);
  } catch (const std::bad_alloc&) {
    file.failure = Failure::OutOfMemory;  // a file too large for the memory left fails alone
    return nullptr;
  }
}

std::optional<std::vector<uint8_t>> EncodeInMemory(FileState& file, const RunOptions& run) {
  try {
    return Encode(file, run);
  } catch (const std::bad_alloc&) {
    file.failure = Failure::OutOfMemory;
    return std::nullopt;
  }
}

bool ConvertFile(FileState& file, const RunOptions& run) {
  MemoryBudget budget(run.memoryBudget);
  const auto output = ProduceOutput(file, run, budget, 0);
  return output && output->Commit();
}
