#pragma once
// Files converted ahead of the worker's in-order loop by helper threads.
//
// A file's output name and watermark may hold "%n%" and "%rnd%", whose values depend on how many
// files before it were written, which is known only once those files are done. A helper therefore
// converts each file with the numbers it gets if every file before it that is not yet known to have
// failed is written (or finds its output kept), into an unnamed temporary file; the loop takes the
// results in input order, commits them, and converts a file again itself when the guess turned out
// wrong (a file before it failed, or an earlier output replaced its source after it was read) or
// when the helper could not convert it. Failures are rare, so the guess nearly always holds and the
// outputs are those of a one-at-a-time run.
//
// A helper writes straight into the file's own output folder, so that the output gets that folder's
// group and default permissions as it would one at a time. It therefore takes a file only once the
// loop has started the first file of the same output subfolder and so made that subfolder: a run
// stopped in any way leaves no folder for a file it never reached.
#include "batch/input_list.h"
#include "engine/file_state.h"
#include "engine/memory_budget.h"
#include "engine/run_options.h"
#include "platform/replacing_file.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

struct ProducedFile {
  FileState file;
  std::unique_ptr<ReplacingFile> output;  // null when the file failed
  size_t writtenBefore = 0;               // files before it taken to be written
  size_t committedAtRead = 0;             // files the loop had committed when its source was read
};

// The numbers of a file with `writtenBefore` written files ahead of it in this run.
using FileNumbering = std::function<void(FileState&, size_t index, size_t writtenBefore)>;

// Converts `entry`, the run's entry `index`, with the numbers for `writtenBefore` into an
// uncommitted output, holding its memory in `budget` meanwhile. Its output subfolder, when
// subfolders are kept, must exist already.
ProducedFile ProduceEntry(const InputEntry& entry, size_t index, const RunOptions& run, const FileNumbering& numbering,
                          size_t writtenBefore, size_t committedAtRead, MemoryBudget& budget);

// How many helpers a run may start and how many files they may hold converted ahead of the loop.
// Each held file keeps a descriptor open until the loop commits it, and each helper at work a few
// more: both are kept within what the process may still open, so that lending a hand never makes a
// file fail that a one-at-a-time run converts.
struct HelperCapacity {
  int helpers = 0;
  size_t window = 0;
};
HelperCapacity CapacityFor(int wantedHelpers, size_t descriptorsLeft);

class AheadConversions {
public:
  // Starts up to `capacity.helpers` threads converting `entries` as `run` describes; they share
  // `budget` with the loop and answer the run's `keepGoing` in the middle of a file (StopScope). The
  // four must outlive this object. Fewer start where the system refuses more threads; see Running().
  AheadConversions(const std::vector<InputEntry>& entries, const RunOptions& run, FileNumbering numbering,
                   HelperCapacity capacity, MemoryBudget& budget, const std::atomic<bool>& keepGoing);
  // Stops the helpers; outputs never taken are dropped and leave nothing behind.
  ~AheadConversions();
  AheadConversions(const AheadConversions&) = delete;
  AheadConversions& operator=(const AheadConversions&) = delete;

  // False when not a single helper could be started: the loop then converts every file itself.
  bool Running() const { return !helpers_.empty(); }

  // The loop has started entry `index` and made its output subfolder.
  void Started(size_t index);
  // Entry `index`, the next in input order, once a helper has produced it.
  ProducedFile Take(size_t index);
  // Until Resume(), no helper is at work and none starts: the loop converts a file alone, with all
  // the memory and descriptors a one-at-a-time run would have.
  void Pause();
  void Resume();
  // The loop is done with entry `index`: `numbered` when it moved the numbers on (written, or its
  // existing output kept).
  void Committed(size_t index, bool numbered);

private:
  void Help();
  bool MayClaim() const;
  size_t GuessWrittenBefore(size_t index) const;

  const std::vector<InputEntry>& entries_;
  const RunOptions& run_;
  const FileNumbering numbering_;
  MemoryBudget& budget_;
  const std::atomic<bool>& keepGoing_;
  const size_t window_;  // how far helpers may run ahead of the loop
  // For each entry, the first entry with the same output subfolder: the one whose start makes it.
  std::vector<size_t> folderMaker_;
  std::mutex lock_;
  std::condition_variable changed_;
  size_t nextClaim_ = 0;
  size_t started_ = 0;  // entries the loop has started
  size_t committed_ = 0;
  size_t written_ = 0;
  size_t atWork_ = 0;  // helpers converting a file now
  bool paused_ = false;
  bool stopping_ = false;
  std::map<size_t, ProducedFile> done_;
  std::vector<std::thread> helpers_;
};
