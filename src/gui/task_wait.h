#pragma once
// The main window waiting for a task in an event loop of its own: the progress windows of the imports,
// the export and the conversion, and the update check. Every wait treats a close of the main window
// alike: closing it would end the loop under the task's feet, so a close that comes meanwhile (the
// end a stop signal asks for) is held, and goes through once the wait is over.
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

class TaskWait : public QObject {
public:
  explicit TaskWait(QWidget& window);
  ~TaskWait() override;  // lets a held close go through, from the loop that made the wait
  TaskWait(const TaskWait&) = delete;
  TaskWait& operator=(const TaskWait&) = delete;

  // Calls `step` every `milliseconds` while the wait runs, until End() or StopPolling().
  void Poll(int milliseconds, std::function<void()> step);
  void StopPolling();
  void ResumePolling();

  // Waits until End(); returns at once when End() came first.
  void Run();
  void End();
  bool Ended() const { return ended_; }
  // Goes on waiting for `milliseconds` after the end, long enough to see an outcome.
  void Linger(int milliseconds);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget& window_;
  QEventLoop loop_;
  QTimer poll_;
  bool ended_ = false;
  bool closeRequested_ = false;
};
