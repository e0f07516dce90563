#pragma once
// The small progress window of the folder import, the list import and the list export: it runs the
// task on its own thread, moves its bar with the task, asks before stopping it, shows the outcome in
// the main window's status bar, and closes itself 0.7 seconds after the task has ended.
#include "batch/batch_progress.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QMainWindow;

enum class TaskUse { FolderImport, ListImport, ListExport };

// The status text of a task that was not stopped, given the total, once the task has ended.
using CompleteStatus = std::function<std::string(int32_t total)>;

// What a task window works with: the main window it locks, its status field, and the rows of the
// entries a collection made, at most `most` of them at a time (true while more are waiting).
struct TaskWindowHost {
  QMainWindow& window;
  QLabel& status;
  std::function<bool(size_t most)> showNewRows;
};

// `rangeEnd` is the bar's end; `earlierTotal` what earlier imports of the same drop collected, which
// the outcome text counts too; `completeStatus`, when given, replaces the use's own text for a task
// that was not stopped. Returns that sum with the task's own total.
int32_t RunTaskWindow(const TaskWindowHost& host, TaskUse use, int rangeEnd, int32_t earlierTotal,
                      BackgroundTask::Body body, const CompleteStatus& completeStatus = {});
