/*
 * Lets helper threads convert input entries ahead of a loop that commits them in order. Each
 * helper claims the next entry under lock_, records the numbers it guesses, converts outside the
 * lock and files the result in done_, where Take waits for it by index. Claims stop while paused,
 * at window_ entries past the last commit, and until Started passes the entry that makes the
 * output subfolder. Started, Committed and Resume move that state on and wake waiters through
 * changed_.
 */
#include "batch/ahead_conversions.h"

#include "engine/pipeline.h"
#include "platform/stop_request.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <unordered_map>

namespace {

// The folderMaker_ value of an entry that waits for no folder: subfolders are not kept, or its
// subfolder is empty.
constexpr size_t kNoFolderToWaitFor = std::numeric_limits<size_t>::max();

// What a helper holds open while it converts a file (the source, the unnamed output, the writer's own
// handle on it, a font or watermark file), and what the loop and the rest of the program keep for
// themselves.
constexpr size_t kDescriptorsPerHelper = 4;
constexpr size_t kDescriptorsKept = 16;

}  // namespace

ProducedFile ProduceEntry(const InputEntry& entry, size_t index, const RunOptions& run, const FileNumbering& numbering,
                          size_t writtenBefore, size_t committedAtRead, MemoryBudget& budget) {
  ProducedFile produced;
  produced.writtenBefore = writtenBefore;
  produced.committedAtRead = committedAtRead;
  produced.file.sourcePath = entry.path;
  produced.file.relativeSubfolder = entry.relativeSubfolder;
  numbering(produced.file, index, writtenBefore);
  produced.output = ProduceOutput(produced.file, run, budget, index);
  return produced;
}

// Example: 2 helpers wanted with 100 descriptors left gives spare 84, helpers min(2, 84/5 = 16) =
// 2 and window min(8, 84 − 8 = 76) = 8. Since spare holds at least 5 per helper, the window is
// never below the helper count, so it is at least 1.
HelperCapacity CapacityFor(int wantedHelpers, size_t descriptorsLeft) {
  if (wantedHelpers < 1 || descriptorsLeft <= kDescriptorsKept) return {};
  const size_t spare = descriptorsLeft - kDescriptorsKept;
  // Every helper needs its own descriptors and room for at least one file waiting for the loop.
  const size_t helpers = std::min(static_cast<size_t>(wantedHelpers), spare / (kDescriptorsPerHelper + 1));
  if (helpers == 0) return {};
  return {static_cast<int>(helpers), std::min(4 * helpers, spare - kDescriptorsPerHelper * helpers)};
}

AheadConversions::AheadConversions(const std::vector<InputEntry>& entries, const RunOptions& run,
                                   FileNumbering numbering, HelperCapacity capacity, MemoryBudget& budget,
                                   const std::atomic<bool>& keepGoing)
    : entries_(entries),
      run_(run),
      numbering_(std::move(numbering)),
      budget_(budget),
      keepGoing_(keepGoing),
      window_(capacity.window),
      folderMaker_(entries.size(), kNoFolderToWaitFor) {
  // emplace keeps the first index seen for a subfolder, so the first entry of a folder maps to
  // itself and waits for its own start.
  if (run.output.keepSubfolders) {
    std::unordered_map<std::string, size_t> firstOfFolder;
    for (size_t i = 0; i < entries.size(); ++i)
      if (!entries[i].relativeSubfolder.empty())
        folderMaker_[i] = firstOfFolder.emplace(entries[i].relativeSubfolder, i).first->second;
  }
  for (int i = 0; i < capacity.helpers; ++i) {
    try {
      helpers_.emplace_back([this] { Help(); });
    } catch (const std::system_error&) {
      break;  // the system allows no more threads: the ones started share the work
    }
  }
}

AheadConversions::~AheadConversions() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

// Called under lock_. Only entries known to have failed without keeping an output are left out;
// unclaimed and unfinished ones count as written. With written_ 5, committed_ 10, index 13 and
// entry 11 failed, the result is 7.
size_t AheadConversions::GuessWrittenBefore(size_t index) const {
  size_t written = written_;
  for (size_t i = committed_; i < index; ++i) {
    const auto found = done_.find(i);
    if (found == done_.end() || found->second.output || KeepsExistingOutput(found->second.file.failure)) ++written;
  }
  return written;
}

// Only nextClaim_ is checked, so one entry held back by the window, a pause or its folder holds
// back every entry after it as well.
bool AheadConversions::MayClaim() const {
  if (paused_ || nextClaim_ >= entries_.size() || nextClaim_ >= committed_ + window_) return false;
  const size_t maker = folderMaker_[nextClaim_];
  return maker == kNoFolderToWaitFor || started_ > maker;
}

void AheadConversions::Help() {
  const StopScope stop(keepGoing_);
  std::unique_lock guard(lock_);
  for (;;) {
    changed_.wait(guard, [this] { return stopping_ || MayClaim(); });
    if (stopping_) return;
    const size_t index = nextClaim_++;
    // Read in the same locked step as the claim, so the guess and the committed count describe one
    // moment.
    const size_t writtenBefore = GuessWrittenBefore(index);
    const size_t committedAtRead = committed_;
    ++atWork_;
    guard.unlock();
    ProducedFile produced =
        ProduceEntry(entries_[index], index, run_, numbering_, writtenBefore, committedAtRead, budget_);
    guard.lock();
    done_.emplace(index, std::move(produced));
    --atWork_;
    // Told once the lock is free, the loop does not wake only to wait for it.
    guard.unlock();
    changed_.notify_all();
    guard.lock();
  }
}

void AheadConversions::Started(size_t index) {
  {
    std::lock_guard guard(lock_);
    started_ = index + 1;
  }
  changed_.notify_all();
}

// Waits without limit, so the entry must be one a helper can still claim: not while Pause holds,
// and not before the Started that makes its folder.
ProducedFile AheadConversions::Take(size_t index) {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [&] { return done_.count(index) != 0; });
  ProducedFile produced = std::move(done_.at(index));
  done_.erase(index);
  return produced;
}

// Helpers in the middle of a file finish it before this returns; what they produced stays in
// done_.
void AheadConversions::Pause() {
  std::unique_lock guard(lock_);
  paused_ = true;
  changed_.wait(guard, [this] { return atWork_ == 0; });
}

void AheadConversions::Resume() {
  {
    std::lock_guard guard(lock_);
    paused_ = false;
  }
  changed_.notify_all();
}

void AheadConversions::Committed(size_t index, bool numbered) {
  {
    std::lock_guard guard(lock_);
    committed_ = index + 1;
    if (numbered) ++written_;
  }
  changed_.notify_all();
}
