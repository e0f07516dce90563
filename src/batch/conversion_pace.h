#pragma once
// How far a conversion has come and how long the rest may take, in the words the console's progress
// line and the window's progress bar both use.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// "0:07", "12:34", "1:02:03": minutes and seconds, with hours in front from the first hour on.
std::string DurationText(std::chrono::seconds duration);

// The time the rest of a run of `total` files takes at the pace so far: `done` files (the file in
// hand may count in part) in `elapsed`. Nothing before anything is done.
std::optional<std::chrono::seconds> TimeLeft(double done, int32_t total, std::chrono::steady_clock::duration elapsed);

// The files a run has done, the file in hand counted in part: its share is guessed from the time it
// has taken so far against the time the files before it took per byte of source, so that a large
// file moves the bar as it goes instead of all at once at its end. The first file has no pace to go
// by and counts only once done.
class ConversionPace {
public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit ConversionPace(TimePoint start) : start_(start) {}

  // File `index` (counted from 1), whose source holds `bytes`, is in hand from `now`: the files
  // before it are done. Files gone by unseen between two calls count at the average size of the
  // ones seen.
  void Started(int32_t index, uint64_t bytes, TimePoint now);
  // 2.4: two files done and about 40 % of the third; the file in hand never counts as quite whole.
  double Done(TimePoint now) const;
  std::chrono::steady_clock::duration Elapsed(TimePoint now) const { return now - start_; }

private:
  TimePoint start_;
  TimePoint fileStart_{};
  int32_t index_ = 0;
  uint64_t fileBytes_ = 0;
  uint64_t seenBytes_ = 0;  // the sources of the files seen in hand before the current one
  int32_t seen_ = 0;
};
