// The two ways the main window opens the preferences.
#include "app/config_path.h"
#include "gui/main_window.h"
#include "gui/preferences/apply_preferences.h"
#include "gui/preferences/preferences_dialog.h"

#include <QTreeWidget>

void MainWindow::Preferences() {
  auto* dialog = new PreferencesDialog(*this, ConfigPath());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::finished, this, [this] { activateWindow(); });
  dialog->open();
  dialog->PageList()->setFocus();
}

void MainWindow::OutputFormatOptions() {
  preferencesStartPage = 3;  // the Output page
  Preferences();
}
