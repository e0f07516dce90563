/*
 * Disables the main window's menu widget, central widget and direct toolbars, and re-enables those
 * still alive when the lock ends.
 */
#include "gui/window_lock.h"

#include <QMainWindow>
#include <QToolBar>

MainWindowLock::MainWindowLock(QMainWindow& window) : window_(window) {
  parts_ = {window.menuWidget(), window.centralWidget()};
  for (QToolBar* bar : window.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) parts_.emplace_back(bar);
  // QPointer turns a destroyed or absent part into null, which the checks skip.
  for (const QPointer<QWidget>& part : parts_)
    if (part) part->setEnabled(false);
}

MainWindowLock::~MainWindowLock() {
  for (const QPointer<QWidget>& part : parts_)
    if (part) part->setEnabled(true);
  window_.activateWindow();
}
