/*
 * Turns a run's progress into a fractional count of done files and a time left. Started moves the
 * file in hand on and folds the previous file into the averages that Done uses to guess the share
 * of the current file.
 */
#include "batch/conversion_pace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The share of the file in hand shown at most: the guess may be short, and a bar that stood full
// while the file went on would say nothing.
constexpr double kMostOfAFile = 0.95;

double Seconds(std::chrono::steady_clock::duration span) { return std::chrono::duration<double>(span).count(); }

}  // namespace

std::string DurationText(std::chrono::seconds duration) {
  const long long total = duration.count() < 0 ? 0 : duration.count();
  char text[32];
  // 3725 seconds gives "1:02:05"; 65 gives "1:05".
  if (total < 3600) std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
  else std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

std::optional<std::chrono::seconds> TimeLeft(double done, int32_t total, std::chrono::steady_clock::duration elapsed) {
  const double gone = Seconds(elapsed);
  if (done <= 0 || gone <= 0) return std::nullopt;
  // Example: 2.5 of 10 done in 50 s leaves 7.5 × 50 / 2.5 = 150 s.
  const double left = std::max(0.0, total - done);
  return std::chrono::seconds(static_cast<long long>(std::ceil(left * gone / done)));
}

void ConversionPace::Started(int32_t index, uint64_t bytes, TimePoint now) {
  // A repeated or older index changes nothing.
  if (index <= index_) return;
  if (index_ > 0) {
    seenBytes_ += fileBytes_;
    ++seen_;
  }
  index_ = index;
  fileBytes_ = bytes;
  fileStart_ = now;
}

double ConversionPace::Done(TimePoint now) const {
  if (index_ == 0) return 0;
  const double before = index_ - 1;
  if (seen_ == 0 || seenBytes_ == 0) return before;
  // Files skipped unseen count at the seen average. Example: 2 seen files of 10 MB, index 5: 20 MB
  // before, 40 s gives 2 s per MB; a 3 MB file expects 6 s, so 3 s in gives 4.5.
  const double bytesBefore = static_cast<double>(seenBytes_) / seen_ * before;
  const double secondsPerByte = Seconds(fileStart_ - start_) / bytesBefore;
  const double expected = secondsPerByte * static_cast<double>(fileBytes_);
  if (expected <= 0) return before;
  return before + std::min(kMostOfAFile, Seconds(now - fileStart_) / expected);
}
