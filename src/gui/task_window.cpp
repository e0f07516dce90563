#include "gui/task_window.h"

#include "gui/close_request_dialog.h"
#include "gui/task_wait.h"
#include "gui/window_ending.h"
#include "gui/window_lock.h"
#include "texts/format_template.h"
#include "texts/language_table.h"
#include "texts/message_boxes.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>

#include <algorithm>
#include <cstdint>

namespace {

struct UseTexts {
  std::string_view title;     // group "Dialog"
  std::string_view question;  // group "Msg"
  std::string_view stopped;   // group "Msg"
  std::string_view complete;  // group "Msg", %s1% the total
};

UseTexts TextsFor(TaskUse use) {
  if (use == TaskUse::ListExport)
    return {"Export Progress", "Ask break export", "Export is not complete", "Export complete"};
  return {"Import Progress", "Ask break import", "Import is not complete", "Import complete"};
}

constexpr int kPollMilliseconds = 15;
// Rows added to the list in one poll: enough to keep up with a fast collection, few enough that the
// window still answers its close box at once.
constexpr size_t kRowsPerPoll = 1000;
constexpr int kLingerMilliseconds = 700;

}  // namespace

int32_t RunTaskWindow(const TaskWindowHost& host, TaskUse use, int rangeEnd, int32_t earlierTotal,
                      BackgroundTask::Body body, const CompleteStatus& completeStatus) {
  const UseTexts texts = TextsFor(use);
  CloseRequestDialog dialog(&host.window);
  dialog.setWindowTitle(QString::fromStdString(LangText("Dialog", texts.title)));
  dialog.setFixedSize(300, 40);
  dialog.setWindowModality(Qt::WindowModal);
  auto* bar = new QProgressBar(&dialog);
  bar->setGeometry(10, 10, 280, 20);
  bar->setTextVisible(false);
  bar->setAccessibleName(dialog.windowTitle());
  // A range of 0 to 0 would make Qt's bar a busy indicator; an empty task still ends full.
  bar->setRange(0, std::max(rangeEnd, 1));
  bar->setValue(0);
  dialog.show();
  const MainWindowLock lock(host.window);
  TaskWait wait(host.window);

  BackgroundTask task;
  const bool started = task.Start(std::move(body));
  bool stopped = false;
  int shown = 0;
  int32_t total = earlierTotal;

  dialog.onCloseRequest = [&] {
    if (wait.Ended()) return;
    if (!started) return wait.End();
    if (!task.Alive()) return;  // its end is shown at the next poll
    // The task waits before its next item while the question is open, and the bar waits with it.
    wait.StopPolling();
    task.Pause();
    // A stop signal that ended the question has stopped the task (onEnding): it stays stopped.
    stopped = AskYesNo(LangText("Msg", "Warning"), LangText("Msg", texts.question), MessageIcon::Warning) ||
              WindowModeEnding();
    if (stopped) task.Stop();
    task.Resume();
    wait.ResumePolling();
  };
  // As a confirmed stop: the next poll shows the end; nobody waits for the outcome to be seen.
  dialog.onEnding = [&] {
    if (wait.Ended() || !started) return wait.End();
    task.Stop();
    stopped = true;
  };
  const auto step = [&] {
    // Asked before the rows are taken: a task that has ended has made its last entry.
    const bool alive = task.Alive();
    // At the end of window mode the rows are taken at once, as no one watches them come.
    const bool rowsWaiting = host.showNewRows(WindowModeEnding() ? SIZE_MAX : kRowsPerPoll);
    if (alive || rowsWaiting) {
      const int index = task.Follow().currentIndex;
      if (index > shown) bar->setValue(std::min(shown = index, bar->maximum()));
      return;
    }
    total += task.Wait();
    const std::string status = stopped ? LangText("Msg", texts.stopped)
                               : completeStatus
                                   ? completeStatus(total)
                                   : FormatTemplate(LangText("Msg", texts.complete), std::to_string(total));
    host.status.setText(QString::fromStdString(status));
    if (!stopped) bar->setValue(bar->maximum());
    wait.End();
  };
  if (started) wait.Poll(kPollMilliseconds, step);
  wait.Run();

  // Long enough to see the outcome, even of an empty folder.
  if (!WindowModeEnding()) wait.Linger(kLingerMilliseconds);
  return total;
}
