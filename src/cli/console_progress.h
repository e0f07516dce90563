#pragma once
// The progress line of a console run (cli/progress_line.h) drawn on the terminal of standard error,
// following the run's background tasks. Without a terminal that allows one (platform/status_line.h)
// there is no line and nothing to follow.
#include "batch/batch_progress.h"
#include "batch/input_list.h"
#include "cli/progress_line.h"
#include "platform/status_line.h"

#include <cstdint>
#include <functional>
#include <optional>

// What a front end hands RunTask to look at its task every little while.
using TaskFollower = std::function<void(BackgroundTask&)>;

class ConsoleProgress {
public:
  // A line only when `wanted` and the terminal allows it.
  explicit ConsoleProgress(bool wanted);

  // Followers for the collection (the files found so far in `list`) and the conversion of `total`
  // files; empty without a line.
  TaskFollower Collection(const InputList& list);
  TaskFollower Conversion(int32_t total);
  // Erases the line at the end of a phase; the next phase starts quiet again.
  void PhaseEnded();

private:
  std::optional<TerminalStatusLine> terminal_;
  std::optional<ProgressLine> line_;
};
