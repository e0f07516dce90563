#include "cli/progress_line.h"

#include "batch/conversion_pace.h"

#include <cstdio>
#include <optional>

namespace {

using std::chrono::duration;
using std::chrono::seconds;

double Seconds(std::chrono::steady_clock::duration elapsed) { return duration<double>(elapsed).count(); }

seconds WholeSeconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration_cast<seconds>(elapsed);
}

// Slow runs (large images, slow storage) count files a minute, so that the figure never shows 0.0;
// one decimal while it says something ("4.5 files/s"), whole numbers from 100 on.
std::string RateText(double filesPerSecond) {
  const bool perMinute = filesPerSecond < 1;
  const double rate = perMinute ? filesPerSecond * 60 : filesPerSecond;
  char text[32];
  std::snprintf(text, sizeof text, rate < 100 ? "%.1f files/%s" : "%.0f files/%s", rate, perMinute ? "min" : "s");
  return text;
}

}  // namespace

ProgressLine::ProgressLine(Clock clock, Sink sink) : clock_(std::move(clock)), sink_(std::move(sink)) {}

std::chrono::steady_clock::duration ProgressLine::Enter(Phase phase, TimePoint now) {
  if (phase_ != phase) {
    phase_ = phase;
    phaseStart_ = now;
    lastChange_ = now;  // the phase's quiet start
  }
  return now - phaseStart_;
}

void ProgressLine::Collecting(int32_t found) {
  const TimePoint now = clock_();
  const auto elapsed = Enter(Phase::Collecting, now);
  Offer("Collecting: " + std::to_string(found) + " files found, " + DurationText(WholeSeconds(elapsed)) + " elapsed",
        now);
}

void ProgressLine::Converting(int32_t done, int32_t total) {
  const TimePoint now = clock_();
  const auto elapsed = Enter(Phase::Converting, now);
  std::string text = "Converting: " + std::to_string(done) + " of " + std::to_string(total) + " files";
  // The rate needs a file done and a moment gone by; until then only the time is known.
  const double secondsGone = Seconds(elapsed);
  if (const std::optional<seconds> left = TimeLeft(done, total, elapsed)) {
    text += ", " + RateText(done / secondsGone);
    text += ", " + DurationText(WholeSeconds(elapsed)) + " elapsed";
    text += ", " + DurationText(*left) + " left";
  } else {
    text += ", " + DurationText(WholeSeconds(elapsed)) + " elapsed";
  }
  Offer(std::move(text), now);
}

void ProgressLine::Offer(std::string text, TimePoint now) {
  if (now - lastChange_ < kInterval || text == shown_) return;
  lastChange_ = now;
  shown_ = std::move(text);
  sink_(shown_);
}

void ProgressLine::Erase() {
  phase_ = Phase::None;
  if (shown_.empty()) return;
  shown_.clear();
  sink_("");
}
