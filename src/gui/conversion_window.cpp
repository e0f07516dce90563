#include "gui/conversion_window.h"

#include "batch/batch_progress.h"
#include "batch/conversion_pace.h"
#include "batch/conversion_worker.h"
#include "batch/input_list.h"
#include "gui/close_request_dialog.h"
#include "gui/failed_files_dialog.h"
#include "gui/task_wait.h"
#include "gui/window_ending.h"
#include "gui/window_lock.h"
#include "platform/file_status.h"
#include "platform/shell_open.h"
#include "settings/settings.h"
#include "texts/byte_size_text.h"
#include "texts/format_template.h"
#include "texts/language_table.h"
#include "texts/message_boxes.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

constexpr int kPollMilliseconds = 15;
constexpr int kTextWidth = 280;  // the label's width in pixels

QString Text(std::string_view group, std::string_view key) { return QString::fromStdString(LangText(group, key)); }

// "(3/10)"
QString Progress(int index, int count) {
  return QString::fromStdString(
      FormatTemplate(LangText("Msg", "Progress"), std::to_string(index), std::to_string(count)));
}

// "0:42 elapsed, 1:10 left", as the console's progress line counts them; only the time gone before
// there is a pace to go by.
QString TimeText(const ConversionPace& pace, double done, int count, ConversionPace::TimePoint now) {
  using std::chrono::seconds;
  const std::string elapsed = DurationText(std::chrono::duration_cast<seconds>(pace.Elapsed(now)));
  const std::optional<seconds> left = TimeLeft(done, count, pace.Elapsed(now));
  return QString::fromStdString(left ? FormatTemplate(LangText("Msg", "Time left"), elapsed, DurationText(*left))
                                     : FormatTemplate(LangText("Msg", "Time elapsed"), elapsed));
}

bool AskBreakConversion() {
  return AskYesNo(LangText("Msg", "Warning"), LangText("Msg", "Ask break conversion"), MessageIcon::Warning);
}

// "3.1 MB read, 1.2 MB written", then "; 4 skipped" when existing outputs were kept and "; 2 failed"
// when files failed.
QString TotalsText(const ConversionSummary& summary) {
  std::string totals = FormatTemplate(LangText("Msg", "Conversion totals"), ByteSizeText(summary.sourceBytes),
                                      ByteSizeText(summary.outputBytes));
  if (summary.skipped > 0)
    totals = FormatTemplate(LangText("Msg", "Conversion totals skipped"), totals, std::to_string(summary.skipped));
  if (!summary.failed.empty())
    totals = FormatTemplate(LangText("Msg", "Conversion totals failed"), totals, std::to_string(summary.failed.size()));
  return QString::fromStdString(totals);
}

// The outcome's rows under the bar: the totals, then the buttons centred together in one row. The
// window grows to hold them, keeping its centre; when the buttons need it wider, the label and the
// bar widen with it.
void LayOutOutcome(QDialog& dialog, QLabel& label, QProgressBar& bar, QLabel& totals,
                   const std::vector<QPushButton*>& buttons) {
  constexpr int kGap = 10, kTotalsTop = 67, kButtonsTop = 97, kHeight = 132;
  std::vector<int> widths;
  int row = -kGap;
  for (QPushButton* button : buttons) {
    widths.push_back(std::max(80, button->sizeHint().width()));
    row += widths.back() + kGap;
  }
  const int width = std::max(dialog.width(), row + 2 * kGap);
  const QPoint centre = dialog.geometry().center();
  dialog.setFixedSize(width, kHeight);
  dialog.move(dialog.pos() + centre - dialog.geometry().center());
  label.resize(width - 20, label.height());
  bar.resize(width - 20, bar.height());
  totals.setGeometry(10, kTotalsTop, width - 20, 20);
  totals.show();
  int left = (width - row) / 2;
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->setGeometry(left, kButtonsTop, widths[i], 25);
    buttons[i]->show();
    left += widths[i] + kGap;
  }
}

}  // namespace

QString ShortenPath(const QString& text, int limit) {
  if (text.isEmpty() || text.size() <= limit) return text;
  const int keep = (limit - 3) / 2;
  return text.left(keep) + "..." + text.right(keep);
}

QString FittedPath(const QString& path, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  // The kept ends grow with the limit, and so does the width: the largest limit that fits is found
  // by halving. A limit of 3 keeps "..." alone.
  int fits = 3, tooWide = static_cast<int>(path.size());
  while (tooWide - fits > 1) {
    const int limit = fits + (tooWide - fits) / 2;
    (metrics.horizontalAdvance(ShortenPath(path, limit)) <= width ? fits : tooWide) = limit;
  }
  return ShortenPath(path, fits);
}

void ConversionProgress(QMainWindow& window, QLabel& status, const InputList& inputs, const RunOptions& run) {
  const std::vector<InputEntry> entries(inputs.begin(), inputs.end());
  const int count = static_cast<int>(entries.size());
  CloseRequestDialog dialog(&window);
  dialog.setWindowTitle(Text("Dialog", "Convert Progress"));
  dialog.setFixedSize(300, 110);
  dialog.setWindowModality(Qt::WindowModal);
  auto* label = new QLabel(&dialog);
  label->setGeometry(10, 13, kTextWidth, 20);
  auto* bar = new QProgressBar(&dialog);
  bar->setGeometry(10, 40, kTextWidth, 20);
  bar->setFormat("");  // the time gone and left once the run goes
  // Steps enough for each file that the file in hand moves the bar as it goes, within int's range.
  const int stepsPerFile = std::clamp(1'000'000 / (count + 1), 1, 100);
  bar->setRange(0, (count + 1) * stepsPerFile);
  bar->setValue(0);
  bar->setAccessibleName(Text("Dialog", "Convert Progress"));
  auto* ok = new QPushButton(Text("Dialog", "OK"), &dialog);
  ok->setGeometry(110, 75, 80, 25);
  ok->setDefault(true);
  ok->setEnabled(false);
  ok->hide();
  // In OK's place while the run goes on: asks, as the close box and Escape do.
  auto* stopButton = new QPushButton(Text("Dialog", "Stop"), &dialog);
  stopButton->setGeometry(110, 75, 80, 25);
  // Offered when files failed: which ones, and why.
  auto* failedButton = new QPushButton(Text("Dialog", "Show Failed Files"), &dialog);
  failedButton->hide();
  ConversionSummary summary;
  QObject::connect(failedButton, &QPushButton::clicked, &dialog, [&] { ShowFailedFiles(&dialog, summary.failed); });
  // The outcome's totals, and the output folder opened in the file manager.
  auto* totals = new QLabel(&dialog);
  totals->hide();
  auto* openFolder = new QPushButton(Text("Dialog", "Open Output Folder"), &dialog);
  openFolder->hide();
  QObject::connect(openFolder, &QPushButton::clicked, &dialog, [&run] { ShellOpen(run.output.folder); });
  dialog.show();
  const MainWindowLock lock(window);
  TaskWait wait(window);
  dialog.setFocus();

  NamingNumbers next;  // before the worker, which may write it until it is destroyed
  BackgroundTask worker;
  ConversionPace pace(std::chrono::steady_clock::now());
  worker.Start([&](BatchProgress& progress) { ConversionWorker(run, entries, next, progress); });
  bool handled = false;
  bool stopped = false;
  int shown = 0;

  const auto step = [&] {
    if (worker.Alive()) {
      if (stopped) return;  // "Stopping…" stays until the file in hand has let go
      const ProgressSnapshot now = worker.Follow();
      const ConversionPace::TimePoint time = std::chrono::steady_clock::now();
      if (now.currentIndex > shown) {
        shown = now.currentIndex;
        pace.Started(shown, FileSize(now.currentFile), time);
        dialog.setWindowTitle(Text("Dialog", "Convert Progress") + " " + Progress(shown, count));
        label->setText(FittedPath(QString::fromStdString(now.currentFile), label->fontMetrics(), kTextWidth));
      }
      // The file in hand shows from its first step on, and grows at the pace of the files before it.
      const double done = pace.Done(time);
      if (shown > 0) bar->setValue(static_cast<int>((done + 1) * stepsPerFile));
      bar->setFormat(TimeText(pace, done, count, time));
      return;
    }
    const int32_t converted = worker.Wait();
    // The session's numbers run on from where this run left them.
    job.sequenceNumber = next.sequence;
    job.randomNumber = next.random;
    // The last files may have gone by between two polls; the outcome names the last one visited.
    shown = std::max(shown, worker.Follow().currentIndex);
    summary = worker.Summary();
    totals->setText(TotalsText(summary));
    bar->setFormat(TimeText(pace, 0, count, std::chrono::steady_clock::now()));  // the time it took
    stopButton->hide();
    // With failures (a file given up by the stop among them), the list's button stands between OK
    // and the folder's.
    const bool failed = !summary.failed.empty();
    if (stopped) {
      status.setText(Text("Msg", "Conversion is not complete"));
      dialog.setWindowTitle(Text("Msg", "Conversion is not complete") + " " + Progress(shown, count));
      label->setText(Text("Msg", "Conversion is not complete"));
      LayOutOutcome(dialog, *label, *bar, *totals,
                    failed ? std::vector{ok, failedButton, openFolder} : std::vector{ok, openFolder});
    } else {
      const QString outcome = Text("Msg", failed ? "Conversion finished with errors" : "Conversion complete");
      status.setText(outcome);
      dialog.setWindowTitle(outcome + " " + Progress(shown, count));
      LayOutOutcome(dialog, *label, *bar, *totals,
                    failed ? std::vector{ok, failedButton, openFolder} : std::vector{ok, openFolder});
      label->setText(QString::fromStdString(
          FormatTemplate(LangText("Msg", "Files converted"), std::to_string(converted), std::to_string(count))));
      bar->setValue(bar->maximum());
    }
    ok->setEnabled(true);
    ok->setFocus();
    handled = true;
    wait.StopPolling();
    if (WindowModeEnding()) wait.End();  // nobody is left to press OK
  };
  // A confirmed stop shows at once, while the file in hand is given up.
  const auto showStopping = [&] {
    dialog.setWindowTitle(Text("Msg", "Stopping") + " " + Progress(shown, count));
    label->setText(Text("Msg", "Stopping"));
    stopButton->setEnabled(false);
  };
  dialog.onCloseRequest = [&] {
    if (handled || !worker.Alive()) return wait.End();
    // The worker goes on with the file in hand and waits before the next while the user decides.
    wait.StopPolling();
    worker.Pause();
    // A stop signal that ended the question has stopped the run (onEnding): it stays stopped.
    stopped = AskBreakConversion() || WindowModeEnding();
    if (stopped) {
      worker.Stop();
      showStopping();
    }
    worker.Resume();
    wait.ResumePolling();
  };
  // As a confirmed stop: the file in hand is given up, and the next poll shows the end.
  dialog.onEnding = [&] {
    if (handled) return wait.End();
    worker.Stop();
    stopped = true;
    showStopping();
  };
  QObject::connect(stopButton, &QPushButton::clicked, &dialog, [&dialog] { dialog.onCloseRequest(); });
  QObject::connect(ok, &QPushButton::clicked, &wait, &TaskWait::End);
  wait.Poll(kPollMilliseconds, step);
  wait.Run();
}
