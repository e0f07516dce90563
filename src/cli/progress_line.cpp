#include "cli/progress_line.h"

#include <cmath>
#include <cstdio>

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

std::string DurationText(seconds duration) {
  const long long total = duration.count() < 0 ? 0 : duration.count();
  char text[32];
  if (total < 3600) std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
  else std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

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
  if (done > 0 && secondsGone > 0) {
    const double rate = done / secondsGone;
    text += ", " + RateText(rate);
    text += ", " + DurationText(WholeSeconds(elapsed)) + " elapsed";
    const int32_t left = total > done ? total - done : 0;
    text += ", " + DurationText(seconds(static_cast<long long>(std::ceil(left / rate)))) + " left";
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
