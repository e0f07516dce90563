#pragma once
// The small progress window of the folder import, the list import and the list export: it runs the
// task on its own thread, moves its bar with the task, asks before stopping it, shows the outcome in
// the main window's status bar, and closes itself 0.7 seconds after the task has ended.
#include "batch/batch_progress.h"

#include <cstdint>
#include <functional>
#include <string>

class MainWindow;

enum class TaskUse { FolderImport, ListImport, ListExport };

// The status text of a task that was not stopped, given the total, once the task has ended.
using CompleteStatus = std::function<std::string(int32_t total)>;

// `rangeEnd` is the bar's end; `earlierTotal` what earlier imports of the same drop collected, which
// the outcome text counts too; `completeStatus`, when given, replaces the use's own text for a task
// that was not stopped. Returns that sum with the task's own total.
int32_t RunTaskWindow(MainWindow& window, TaskUse use, int rangeEnd, int32_t earlierTotal, BackgroundTask::Body body,
                      const CompleteStatus& completeStatus = {});
