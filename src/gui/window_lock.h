#pragma once
// While a progress window runs its task, the main window takes no commands: its menu bar, toolbar
// and controls are disabled, and enabled again when this ends. The progress window itself, a child
// window, stays enabled. A close of the main window meanwhile is held until the task window is
// done (see held_close.h).
#include "gui/held_close.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class MainWindow;

class MainWindowLock {
public:
  explicit MainWindowLock(MainWindow& window);
  ~MainWindowLock();
  MainWindowLock(const MainWindowLock&) = delete;
  MainWindowLock& operator=(const MainWindowLock&) = delete;

private:
  MainWindow& window_;
  std::vector<QPointer<QWidget>> parts_;
  HeldClose heldClose_;
};
