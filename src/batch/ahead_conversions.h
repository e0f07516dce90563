#pragma once
// Files converted ahead of the worker's in-order loop by helper threads.
//
// A file's output name and watermark may hold "%n%" and "%rnd%", whose values depend on how many
// files before it were written, which is known only once those files are done. A helper therefore
// converts each file with the numbers it gets if every file before it that is not yet known to have
// failed is written, into an unnamed temporary file; the loop takes the results in input order,
// commits them, and converts a file again itself when the guess turned out wrong (a file before it
// failed, or an earlier output replaced its source after it was read). Failures are rare, so the
// guess nearly always holds and the outputs are those of a one-at-a-time run.
#include "batch/input_list.h"
#include "engine/file_state.h"
#include "platform/replacing_file.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct ProducedFile {
  FileState file;
  std::unique_ptr<ReplacingFile> output;  // null when the file failed
  size_t writtenBefore = 0;    // files before it taken to be written
  size_t committedAtRead = 0;  // files the loop had committed when its source was read
};

// The numbers of a file with `writtenBefore` written files ahead of it in this run.
using FileNumbering = std::function<void(FileState&, size_t writtenBefore)>;

// Converts `entry` with the numbers for `writtenBefore` into an uncommitted output. A file converted
// `ahead` of its turn makes no output subfolder: its output waits in the output folder, and the loop
// makes the subfolder when the file's turn comes, as a one-at-a-time run does when it starts the file,
// so that a run stopped in any way leaves no folder for a file it never reached.
ProducedFile ProduceEntry(const InputEntry& entry, const FileNumbering& numbering, size_t writtenBefore,
                          size_t committedAtRead, bool ahead);

class AheadConversions {
public:
  // Starts `helpers` threads over `entries`, which must outlive this object.
  AheadConversions(const std::vector<InputEntry>& entries, FileNumbering numbering, int helpers);
  // Stops the helpers; outputs never taken are dropped and leave nothing behind.
  ~AheadConversions();
  AheadConversions(const AheadConversions&) = delete;
  AheadConversions& operator=(const AheadConversions&) = delete;

  // Entry `index`, the next in input order, once a helper has produced it.
  ProducedFile Take(size_t index);
  // The loop is done with entry `index`: written or not.
  void Committed(size_t index, bool written);

private:
  void Help();
  size_t GuessWrittenBefore(size_t index) const;

  const std::vector<InputEntry>& entries_;
  const FileNumbering numbering_;
  const size_t window_;  // how far helpers may run ahead of the loop
  std::mutex lock_;
  std::condition_variable changed_;
  size_t nextClaim_ = 0;
  size_t committed_ = 0;
  size_t written_ = 0;
  bool stopping_ = false;
  std::map<size_t, ProducedFile> done_;
  std::vector<std::thread> helpers_;
};
