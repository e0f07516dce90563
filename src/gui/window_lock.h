#pragma once
// While a progress window runs its task, the main window takes no commands: its menu bar, toolbar
// and controls are disabled, and enabled again when this ends. The progress window itself, a child
// window, stays enabled, and so does the status bar, which tells how the task went.
#include <QPointer>
#include <QWidget>

#include <vector>

class QMainWindow;

class MainWindowLock {
public:
  explicit MainWindowLock(QMainWindow& window);
  ~MainWindowLock();
  MainWindowLock(const MainWindowLock&) = delete;
  MainWindowLock& operator=(const MainWindowLock&) = delete;

private:
  QMainWindow& window_;
  std::vector<QPointer<QWidget>> parts_;
};
