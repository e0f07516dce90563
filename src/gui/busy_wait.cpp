#include "gui/busy_wait.h"

#include <QApplication>
#include <QLabel>

BusyWait::BusyWait(QLabel& status, const QString& text) : status_(status), before_(status.text()) {
  // Over the whole application: the window is disabled while it waits, and a disabled widget shows
  // no cursor of its own.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  status_.setText(text);
}

BusyWait::~BusyWait() {
  status_.setText(before_);
  QApplication::restoreOverrideCursor();
}
