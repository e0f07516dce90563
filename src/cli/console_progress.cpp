#include "cli/console_progress.h"

#include "batch/input_list.h"

#include <algorithm>
#include <chrono>
#include <string_view>

ConsoleProgress::ConsoleProgress(bool wanted) {
  if (!wanted) return;
  terminal_.emplace();
  if (!terminal_->Open()) {
    terminal_.reset();
    return;
  }
  line_.emplace([] { return std::chrono::steady_clock::now(); },
                [this](std::string_view text) { terminal_->Show(text); });
}

TaskFollower ConsoleProgress::Collection(const InputList& list) {
  if (!line_) return {};
  // The list is safe to count while a collection adds to it.
  return [this, &list](BackgroundTask&) { line_->Collecting(static_cast<int32_t>(list.Size())); };
}

TaskFollower ConsoleProgress::Conversion(int32_t total) {
  if (!line_) return {};
  // The worker names the file it is at, counted from 1: the ones before it are done.
  return [this, total](BackgroundTask& task) { line_->Converting(std::max(task.Follow().currentIndex - 1, 0), total); };
}

void ConsoleProgress::PhaseEnded() {
  if (line_) line_->Erase();
}
