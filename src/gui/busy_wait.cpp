#include "gui/busy_wait.h"

#include "gui/main_window.h"

#include <QApplication>

BusyWait::BusyWait(MainWindow& window, const QString& status) : window_(window), before_(window.ShownStatus()) {
  // Over the whole application: the window is disabled while it waits, and a disabled widget shows
  // no cursor of its own.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  window_.ShowStatus(status);
}

BusyWait::~BusyWait() {
  window_.ShowStatus(before_);
  QApplication::restoreOverrideCursor();
}
