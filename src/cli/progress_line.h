#pragma once
// The progress line of a console run on a terminal: what it says and how often it changes. It knows
// nothing of terminals: each new text goes to its sink, and the clock it is given decides when, so
// that it is followed the same way with a terminal, in a test, or with a clock that never moves.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class ProgressLine {
public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Clock = std::function<TimePoint()>;
  // Receives the line's new text; "" erases it.
  using Sink = std::function<void(std::string_view)>;

  // The line changes at most this often, and a phase shows nothing before it has lasted this long:
  // a run of many small files costs the terminal little, and a short run leaves no flicker.
  static constexpr std::chrono::milliseconds kInterval{250};

  ProgressLine(Clock clock, Sink sink);

  // While the input is collected: the files found so far. The first call starts the phase.
  void Collecting(int32_t found);
  // While the files are converted: how many are done (converted or failed) of `total`. The first call
  // starts the phase, from which the rate and the times are counted.
  void Converting(int32_t done, int32_t total);
  // Erases the line when it shows anything; the next call starts a phase again.
  void Erase();

private:
  enum class Phase { None, Collecting, Converting };
  // The time since the phase started, starting it when `phase` is not the current one.
  std::chrono::steady_clock::duration Enter(Phase phase, TimePoint now);
  void Offer(std::string text, TimePoint now);

  Clock clock_;
  Sink sink_;
  Phase phase_ = Phase::None;
  TimePoint phaseStart_{};
  TimePoint lastChange_{};
  std::string shown_;
};
