/*
 * Runs a nested event loop on the main window's thread that calls a polling step on a timer and
 * holds back the window's close events. When the wait is destroyed, it queues one held close.
 */
#include "gui/task_wait.h"

#include <QEvent>
#include <QWidget>

#include <utility>

TaskWait::TaskWait(QWidget& window) : window_(window) { window_.installEventFilter(this); }

TaskWait::~TaskWait() {
  window_.removeEventFilter(this);
  // After the wait's loop has ended, from the loop that called it.
  if (closeRequested_)
    QMetaObject::invokeMethod(
        &window_, [window = &window_] { window->close(); }, Qt::QueuedConnection);
}

void TaskWait::Poll(int milliseconds, std::function<void()> step) {
  poll_.setInterval(milliseconds);
  connect(&poll_, &QTimer::timeout, this, std::move(step));
  poll_.start();
}

void TaskWait::StopPolling() { poll_.stop(); }

void TaskWait::ResumePolling() {
  if (!ended_) poll_.start();
}

void TaskWait::Run() {
  // Skipping exec when End came first keeps the loop from blocking forever, since quit on a loop
  // that is not yet running has no effect.
  if (!ended_) loop_.exec();
}

void TaskWait::End() {
  ended_ = true;
  poll_.stop();
  loop_.quit();
}

void TaskWait::Linger(int milliseconds) {
  // End has already quit the loop, so it runs again here until the single-shot timer quits it.
  QTimer::singleShot(milliseconds, &loop_, &QEventLoop::quit);
  loop_.exec();
}

bool TaskWait::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || event->type() != QEvent::Close) return false;
  // Swallowing the close keeps the window alive under the loop; the flag lets the destructor
  // replay it.
  closeRequested_ = true;
  event->ignore();
  return true;
}
