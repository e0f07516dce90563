#include "gui/conversion_window.h"

#include "batch/batch_progress.h"
#include "batch/conversion_worker.h"
#include "batch/input_list.h"
#include "gui/close_request_dialog.h"
#include "gui/main_window.h"
#include "gui/window_ending.h"
#include "gui/window_lock.h"
#include "texts/format_template.h"
#include "texts/language_table.h"
#include "texts/message_boxes.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kPollMilliseconds = 15;
constexpr int kTextWidth = 280;  // the label's width in pixels

QString Text(std::string_view group, std::string_view key) { return QString::fromStdString(LangText(group, key)); }

// "(3/10)"
QString Progress(int index, int count) {
  return QString::fromStdString(FormatTemplate(LangText("Msg", "Progress"), std::to_string(index), std::to_string(count)));
}

bool AskBreakConversion() {
  return AskYesNo(LangText("Msg", "Warning"), LangText("Msg", "Ask break conversion"), MessageIcon::Warning);
}

}  // namespace

QString ShortenPath(const QString& text, int limit) {
  if (text.isEmpty() || text.size() <= limit) return text;
  const int keep = (limit - 3) / 2;
  return text.left(keep) + "..." + text.right(keep);
}

void ConversionProgress(MainWindow& window) {
  const int count = static_cast<int>(inputList.Size());
  CloseRequestDialog dialog(&window);
  dialog.setWindowTitle(Text("Dialog", "Convert Progress"));
  dialog.setFixedSize(300, 110);
  dialog.setWindowModality(Qt::WindowModal);
  auto* label = new QLabel(&dialog);
  label->setGeometry(10, 13, kTextWidth, 20);
  auto* bar = new QProgressBar(&dialog);
  bar->setGeometry(10, 40, kTextWidth, 20);
  bar->setTextVisible(false);
  bar->setRange(0, count + 1);
  bar->setValue(0);
  bar->setAccessibleName(Text("Dialog", "Convert Progress"));
  auto* ok = new QPushButton(Text("Dialog", "OK"), &dialog);
  ok->setGeometry(110, 75, 80, 25);
  ok->setDefault(true);
  ok->setEnabled(false);
  dialog.show();
  const MainWindowLock lock(window);
  dialog.setFocus();

  // How many characters of a path fit on the label, from the average width of a sample.
  const int sampleWidth = QFontMetrics(dialog.font()).horizontalAdvance("abc123:\\-") / 9;
  const int characterWidth = sampleWidth > 0 ? sampleWidth : 7;
  const int budget = kTextWidth / characterWidth;

  BackgroundTask worker;
  worker.Start(ConversionWorker);
  bool handled = false;
  bool stopped = false;
  int shown = 0;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(kPollMilliseconds);

  QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
    if (worker.Alive()) {
      const ProgressSnapshot now = worker.Follow();
      if (now.currentIndex <= shown) return;
      shown = now.currentIndex;
      dialog.setWindowTitle(Text("Dialog", "Convert Progress") + " " + Progress(shown, count));
      QString file = QString::fromStdString(now.currentFile);
      if (file.size() * characterWidth > kTextWidth) file = ShortenPath(file, budget);
      label->setText(file);
      bar->setValue(shown);
      return;
    }
    const int32_t converted = worker.Wait();
    // The last files may have gone by between two polls; the outcome names the last one visited.
    shown = std::max(shown, worker.Follow().currentIndex);
    if (stopped) {
      window.ShowStatus(Text("Msg", "Conversion is not complete"));
      dialog.setWindowTitle(Text("Msg", "Conversion is not complete") + " " + Progress(shown, count));
      label->setText(Text("Msg", "Conversion is not complete"));
    } else {
      window.ShowStatus(Text("Msg", "Conversion complete"));
      dialog.setWindowTitle(Text("Msg", "Conversion complete") + " " + Progress(shown, count));
      label->setText(QString::fromStdString(FormatTemplate(LangText("Msg", "Files converted"),
                                                           std::to_string(converted), std::to_string(count))));
      bar->setValue(count + 1);
    }
    ok->setEnabled(true);
    ok->setFocus();
    handled = true;
    poll.stop();
    if (WindowModeEnding()) loop.quit();  // nobody is left to press OK
  });
  dialog.onCloseRequest = [&] {
    if (handled || !worker.Alive()) {
      loop.quit();
      return;
    }
    // The worker finishes the file in hand and waits before the next while the user decides.
    poll.stop();
    worker.Pause();
    // A stop signal that ended the question has stopped the run (onEnding): it stays stopped.
    stopped = AskBreakConversion() || WindowModeEnding();
    if (stopped) worker.Stop();
    worker.Resume();
    poll.start();
  };
  // As a confirmed stop: the file in hand is finished, and the next poll shows the end.
  dialog.onEnding = [&] {
    if (handled) return loop.quit();
    worker.Stop();
    stopped = true;
  };
  QObject::connect(ok, &QPushButton::clicked, &loop, &QEventLoop::quit);
  poll.start();
  loop.exec();
}
