/*
 * Keeps one process-wide flag for window mode's end. Now sets it once, settles each visible
 * top-level dialog and closes the main window; the destructor clears the flag.
 */
#include "gui/window_ending.h"

#include "gui/close_request_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace {

bool ending = false;

}  // namespace

bool WindowModeEnding() { return ending; }

WindowModeEnd::~WindowModeEnd() { ending = false; }

void WindowModeEnd::Now() {
  // A second stop signal during the end does nothing.
  if (ending) return;
  ending = true;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog || !dialog->isVisible()) continue;
    if (auto* progress = dynamic_cast<CloseRequestDialog*>(dialog)) {
      if (progress->onEnding) progress->onEnding();
    } else if (qobject_cast<QMessageBox*>(dialog)) {
      dialog->done(QMessageBox::No);
    } else {
      dialog->reject();
    }
  }
  mainWindow_.close();
}
