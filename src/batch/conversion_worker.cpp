#include "batch/conversion_worker.h"

#include "batch/ahead_conversions.h"
#include "batch/file_timestamp.h"
#include "batch/input_list.h"
#include "batch/output_subfolder.h"
#include "platform/console.h"
#include "platform/cores.h"
#include "platform/local_time.h"
#include "settings/settings.h"

#include <algorithm>
#include <optional>

namespace {

void StampOutput(const FileState& file) {
  switch (settings.fileTimestamp) {
    case 1:
      CopyModificationTime(file.sourcePath, file.targetPath);
      break;
    case 2:
      SetModificationTime(file.targetPath, LocalSecondsToUtc(settings.customTimestamp));
      break;
    default:  // the time of writing
      break;
  }
}

int ConversionThreads(size_t files) {
  const int wanted = job.threads > 0 ? job.threads : AvailableCores();
  return static_cast<int>(std::min<size_t>(static_cast<size_t>(wanted), std::max<size_t>(files, 1)));
}

// A file produced ahead is kept only when it was made with the numbers it really gets and no output
// committed while or after its source was read replaced that source.
bool StillValid(const ProducedFile& produced, size_t written, const std::vector<std::string>& committedTargets) {
  if (produced.writtenBefore != written) return false;
  for (size_t i = produced.committedAtRead; i < committedTargets.size(); ++i)
    if (committedTargets[i] == produced.file.sourcePath) return false;
  return true;
}

}  // namespace

void ConversionWorker(BatchProgress& progress) {
  const bool debug = job.consoleMode == 1 && job.runKeyword == "DEBUG";
  const std::vector<InputEntry> entries(inputList.begin(), inputList.end());
  // A file with k written files before it takes the sequence number k places on and the k-th
  // random number drawn from now, exactly as if the files were converted one at a time.
  const int32_t firstSequence = job.sequenceNumber;
  const int32_t firstRandom = job.randomNumber;
  const uint64_t drawnBefore = RandomNumbersDrawn();
  const FileNumbering numbering = [=](FileState& file, size_t writtenBefore) {
    file.sequenceNumber = firstSequence + static_cast<int32_t>(writtenBefore);
    file.randomNumber = writtenBefore == 0 ? firstRandom : RandomNumberAt(drawnBefore + writtenBefore - 1);
  };
  const int threads = ConversionThreads(entries.size());
  std::optional<AheadConversions> ahead;
  if (threads > 1) ahead.emplace(entries, numbering, threads);

  std::vector<std::string> committedTargets;  // per file in order; empty when it was not written
  size_t written = 0;
  for (size_t index = 0; index < entries.size(); ++index) {
    // Read between files only: a file in progress is always finished, and files converted ahead of
    // it are dropped as if they had never been started.
    if (!progress.KeepGoing()) break;
    const InputEntry& entry = entries[index];
    {
      std::lock_guard guard(progress.lock);
      progress.currentIndex = static_cast<int32_t>(index + 1);
      progress.currentFile = entry.path;
    }
    if (debug) WriteConsoleLine("Processing: " + entry.path);
    std::optional<ProducedFile> produced;
    if (ahead) produced = ahead->Take(index);
    if (!produced || !StillValid(*produced, written, committedTargets))
      produced = ProduceEntry(entry, numbering, written, index, false);
    else if (settings.keepSubfolders == 1)
      MakeOutputSubfolder(job.outputFolder, entry.relativeSubfolder);  // its turn has come
    bool converted = produced->output && produced->output->Commit();
    // An output that waited in the output folder cannot be linked into a subfolder on another file
    // system: such a file is converted again where it belongs.
    if (!converted && produced->output && !produced->file.temporaryFolder.empty()) {
      produced = ProduceEntry(entry, numbering, written, index, false);
      converted = produced->output && produced->output->Commit();
    }
    produced->output.reset();
    if (debug) {
      WriteConsoleLine("Saving As: " + produced->file.targetPath);
      WriteConsoleLine(converted ? "OK" : "Not OK");
    }
    committedTargets.push_back(converted ? produced->file.targetPath : std::string());
    if (ahead) ahead->Committed(index, converted);
    if (!converted) continue;
    // Only a written file moves the numbers on, so a failed file leaves "%rnd%" and "%n%" to the next.
    job.randomNumber = NewRandomNumber();
    ++job.sequenceNumber;
    ++written;
    StampOutput(produced->file);
  }
  std::lock_guard guard(progress.lock);
  progress.total = static_cast<int32_t>(written);
}
