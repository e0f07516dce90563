#include "batch/ahead_conversions.h"

#include "batch/output_subfolder.h"
#include "engine/pipeline.h"
#include "settings/settings.h"

ProducedFile ProduceEntry(const InputEntry& entry, const FileNumbering& numbering, size_t writtenBefore,
                          size_t committedAtRead, bool ahead) {
  ProducedFile produced;
  produced.writtenBefore = writtenBefore;
  produced.committedAtRead = committedAtRead;
  produced.file.sourcePath = entry.path;
  produced.file.relativeSubfolder = entry.relativeSubfolder;
  numbering(produced.file, writtenBefore);
  if (settings.keepSubfolders == 1 && !entry.relativeSubfolder.empty()) {
    if (ahead) produced.file.temporaryFolder = job.outputFolder;
    else MakeOutputSubfolder(job.outputFolder, entry.relativeSubfolder);
  }
  produced.output = ProduceOutput(produced.file);
  return produced;
}

AheadConversions::AheadConversions(const std::vector<InputEntry>& entries, FileNumbering numbering, int helpers)
    : entries_(entries), numbering_(std::move(numbering)), window_(4 * static_cast<size_t>(helpers)) {
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Help(); });
}

AheadConversions::~AheadConversions() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

size_t AheadConversions::GuessWrittenBefore(size_t index) const {
  size_t written = written_;
  for (size_t i = committed_; i < index; ++i) {
    const auto found = done_.find(i);
    if (found == done_.end() || found->second.output) ++written;
  }
  return written;
}

void AheadConversions::Help() {
  std::unique_lock guard(lock_);
  for (;;) {
    changed_.wait(guard, [this] {
      return stopping_ || (nextClaim_ < entries_.size() && nextClaim_ < committed_ + window_);
    });
    if (stopping_) return;
    const size_t index = nextClaim_++;
    const size_t writtenBefore = GuessWrittenBefore(index);
    const size_t committedAtRead = committed_;
    guard.unlock();
    ProducedFile produced = ProduceEntry(entries_[index], numbering_, writtenBefore, committedAtRead, true);
    guard.lock();
    done_.emplace(index, std::move(produced));
    // Told once the lock is free, the loop does not wake only to wait for it.
    guard.unlock();
    changed_.notify_all();
    guard.lock();
  }
}

ProducedFile AheadConversions::Take(size_t index) {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [&] { return done_.count(index) != 0; });
  ProducedFile produced = std::move(done_.at(index));
  done_.erase(index);
  return produced;
}

void AheadConversions::Committed(size_t index, bool written) {
  {
    std::lock_guard guard(lock_);
    committed_ = index + 1;
    if (written) ++written_;
  }
  changed_.notify_all();
}
