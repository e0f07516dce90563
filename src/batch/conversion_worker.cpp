#include "batch/conversion_worker.h"

#include "batch/ahead_conversions.h"
#include "batch/file_timestamp.h"
#include "batch/output_claims.h"
#include "batch/output_subfolder.h"
#include "engine/tokens.h"
#include "platform/console.h"
#include "platform/cores.h"
#include "platform/file_status.h"
#include "platform/local_time.h"
#include "platform/memory_reuse.h"
#include "platform/stop_request.h"
#include "settings/random_numbers.h"

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

void StampOutput(const FileState& file, const OutputOptions& output, int written) {
  switch (output.timestamp) {
    case FileTimestamp::Original: CopyModificationTime(file.sourcePath, written); break;
    case FileTimestamp::Custom: SetModificationTime(written, LocalSecondsToUtc(output.customTimestamp)); break;
    default:  // the time of writing
      break;
  }
}

int ConversionThreads(int32_t threads, size_t files) {
  const int wanted = threads > 0 ? std::min(threads, kMostThreads) : AvailableCores();
  return static_cast<int>(std::min<size_t>(static_cast<size_t>(wanted), std::max<size_t>(files, 1)));
}

// A file produced ahead is kept only when it was made with the numbers it really gets and no output
// committed while or after its source was read replaced that source. The source is compared by
// identity, so that another spelling of its path ("in/./b.bmp", a linked folder) is caught too.
bool StillValid(const ProducedFile& produced, size_t written, bool numberedByPlace,
                const std::vector<std::optional<FileIdentity>>& committedOutputs) {
  if (!numberedByPlace && produced.writtenBefore != written) return false;
  const std::optional<FileIdentity> source = IdentityOf(produced.file.sourcePath);
  if (!source) return true;
  for (size_t i = produced.committedAtRead; i < committedOutputs.size(); ++i)
    if (committedOutputs[i] == source) return false;
  return true;
}

enum class Outcome { Written, Kept, Failed };

// Why a commit that refused or failed left the target as it was.
Failure RefusalFailure(Protection refusal, int error) {
  switch (refusal) {
    case Protection::Refused: return Failure::TargetProtected;
    case Protection::ForeignLink: return Failure::ForeignLink;
    case Protection::SpecialFile: return Failure::TargetNotAFile;
    case Protection::NewFile:
    case Protection::Kept: break;
  }
  return error == ELOOP ? Failure::ForeignLink : WriteFailure(error);
}

// Settles where the produced file's output goes and commits it there; the file's target path is
// then the name it was written under. `takenBy` names the source holding a taken name.
Outcome Settle(ProducedFile& produced, OutputClaims& claims, const RunOptions& run, std::string& takenBy) {
  FileState& file = produced.file;
  if (!produced.output && !KeepsExistingOutput(file.failure)) return Outcome::Failed;
  // A name someone else makes between the look and the commit is looked at again.
  constexpr int kLooks = 8;
  for (int look = 0; look < kLooks; ++look) {
    const Placement placement = claims.Place(file, run.output, run.sparesInputs);
    switch (placement.kind) {
      case Placement::Kind::Keep:
        file.failure = placement.why;
        claims.Claim(file.targetPath, file.sourcePath);
        return Outcome::Kept;
      case Placement::Kind::Refuse:
        file.failure = placement.why;
        takenBy = placement.takenBy;
        return Outcome::Failed;
      case Placement::Kind::Replace:
      case Placement::Kind::New: break;
    }
    if (!produced.output) return Outcome::Failed;  // kept by the pipeline, gone again since
    errno = 0;
    const bool replace = placement.kind == Placement::Kind::Replace;
    if (replace ? produced.output->Commit() : produced.output->CommitNew(placement.target)) {
      file.failure = Failure::None;
      file.targetPath = placement.target;
      claims.Claim(file.targetPath, file.sourcePath);
      return Outcome::Written;
    }
    if (replace || errno != EEXIST) {
      file.failure = RefusalFailure(produced.output->Refusal(), errno);
      return Outcome::Failed;
    }
  }
  file.failure = Failure::NameTaken;
  return Outcome::Failed;
}

std::string ReasonOf(const FileState& file, const std::string& takenBy) {
  return FailureText(file.failure, file.memory) + (takenBy.empty() ? "" : " (" + takenBy + ")");
}

}  // namespace

void ConversionWorker(const RunOptions& run, const std::vector<InputEntry>& wholeInput, NamingNumbers& next,
                      BatchProgress& progress) {
  const bool debug = run.debugLines;
  // A stop ends the file in hand too: its writer gives up at once and nothing of it is written.
  const StopScope stop(progress.running);
  // A shard converts its own stretch of the input, each file numbered by its place in the whole.
  const bool numberedByPlace = !run.shard.Whole();
  const ShardStretch stretch = StretchOf(run.shard, wholeInput.size());
  std::vector<InputEntry> shardEntries;
  if (numberedByPlace)
    shardEntries.assign(wholeInput.begin() + static_cast<ptrdiff_t>(stretch.first),
                        wholeInput.begin() + static_cast<ptrdiff_t>(stretch.last));
  const std::vector<InputEntry>& entries = numberedByPlace ? shardEntries : wholeInput;
  // A file with k written files before it takes the sequence number k places on and the k-th
  // random number drawn from now, exactly as if the files were converted one at a time; in a shard,
  // k is the file's place in the whole input, which with no failures is the same number.
  const int64_t firstSequence = run.numbers.sequence;
  const int32_t firstRandom = run.numbers.random;
  next = run.numbers;
  const uint64_t drawnBefore = RandomNumbersDrawn();
  const FileNumbering numbering = [=](FileState& file, size_t index, size_t writtenBefore) {
    const size_t before = numberedByPlace ? stretch.first + index : writtenBefore;
    file.sequenceNumber = SequenceNumberAfter(firstSequence, before);
    file.randomNumber = before == 0 ? firstRandom : RandomNumberAt(drawnBefore + before - 1);
  };
  // Files converted at once share one budget; a file alone never needs more than it allows.
  MemoryBudget budget(run.memoryBudget);
  std::optional<AheadConversions> ahead;
  if (const int threads = ConversionThreads(run.threads, entries.size()); threads > 1) {
    ahead.emplace(entries, run, numbering, CapacityFor(threads, DescriptorsLeft()), budget, progress.running);
    if (!ahead->Running()) ahead.reset();
  }

  // Every source of the whole input is spared, also those another shard converts.
  OutputClaims claims(wholeInput);
  std::vector<std::optional<FileIdentity>> committedOutputs;  // per file in order; none when not written
  size_t numbered = 0;                                        // files written or kept: they move the numbers
  int32_t written = 0;
  for (size_t index = 0; index < entries.size(); ++index) {
    // A stop asked between files ends the run here; files converted ahead of this one are dropped
    // as if they had never been started.
    if (!progress.KeepGoing()) break;
    const InputEntry& entry = entries[index];
    {
      std::lock_guard guard(progress.lock);
      progress.currentIndex = static_cast<int32_t>(index + 1);
      progress.currentFile = entry.path;
    }
    if (debug) WriteConsoleLine("Processing: " + entry.path);
    if (run.output.keepSubfolders) MakeOutputSubfolder(run.output.folder, entry.relativeSubfolder);
    ProducedFile produced;
    if (ahead) {
      ahead->Started(index);
      produced = ahead->Take(index);
      if (produced.file.failure != Failure::Stopped &&
          !StillValid(produced, numbered, numberedByPlace, committedOutputs))
        produced = ProduceEntry(entry, index, run, numbering, numbered, index, budget);
      if (!produced.output && !KeepsExistingOutput(produced.file.failure) &&
          produced.file.failure != Failure::Stopped && IsNonEmptyFile(entry.path)) {
        // It may have failed only for want of memory, descriptors or threads that the other
        // conversions held: tried again alone, it fails only where a one-at-a-time run fails. Only
        // regular files are read twice; anything else (a pipe) would not give its bytes again.
        ahead->Pause();
        ReturnFreedMemory();
        produced = ProduceEntry(entry, index, run, numbering, numbered, index, budget);
        ahead->Resume();
      }
    } else {
      produced = ProduceEntry(entry, index, run, numbering, numbered, index, budget);
    }
    // Left unconverted because its output was there: unless that still holds in input order, it is
    // converted after all.
    if (!produced.output && KeepsExistingOutput(produced.file.failure)) {
      const Placement::Kind kind = claims.Place(produced.file, run.output, run.sparesInputs).kind;
      if (kind == Placement::Kind::Replace || kind == Placement::Kind::New)
        produced = ProduceEntry(entry, index, run, numbering, numbered, index, budget);
    }
    std::string takenBy;
    const Outcome outcome = Settle(produced, claims, run, takenBy);
    const bool converted = outcome == Outcome::Written;
    const uint64_t outputBytes = converted ? produced.output->CommittedBytes() : 0;
    if (converted) StampOutput(produced.file, run.output, produced.output->Descriptor());
    produced.output.reset();
    const std::string reason = converted ? std::string() : ReasonOf(produced.file, takenBy);
    if (debug) {
      WriteConsoleLine("Saving As: " + produced.file.targetPath);
      if (outcome == Outcome::Kept) WriteConsoleLine("Skipped: " + reason);
      else WriteConsoleLine(converted ? "OK" : reason.empty() ? "Not OK" : "Not OK: " + reason);
    }
    {
      std::lock_guard guard(progress.lock);
      ConversionSummary& summary = progress.summary;
      if (converted) {
        ++summary.converted;
        summary.sourceBytes += produced.file.sourceBytes;
        summary.outputBytes += outputBytes;
      } else if (outcome == Outcome::Kept) {
        ++summary.skipped;
      } else {
        summary.failed.push_back({entry.path, reason});
      }
    }
    committedOutputs.push_back(converted ? IdentityOf(produced.file.targetPath) : std::nullopt);
    if (ahead) ahead->Committed(index, outcome != Outcome::Failed);
    if (outcome == Outcome::Failed) continue;
    // A written file moves the numbers on, and so does one whose output was kept: it stands in the
    // folder under its number, so the next file must not take that number again. A failed file
    // leaves "%rnd%" and "%n%" to the next.
    next.random = NewRandomNumber();
    next.sequence = SequenceNumberAfter(next.sequence, 1);
    ++numbered;
    if (converted) ++written;
  }
  std::lock_guard guard(progress.lock);
  progress.total = written;
}
