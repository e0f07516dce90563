/*
 * Connects the two menu commands that open the preferences dialog, each on its own start page.
 * When the dialog ends accepted, the window applies the returned interface change and refreshes
 * its previews.
 */
#include "gui/preferences/preferences_command.h"

#include "app/config_path.h"
#include "gui/main_window.h"
#include "gui/preferences/apply_preferences.h"
#include "gui/preferences/preferences_dialog.h"
#include "gui/preview_commands.h"

#include <QTreeWidget>

namespace {

// Position of Output in PreferencePage: General, Interface, Input, Output.
constexpr int kOutputPage = 3;

}  // namespace

void PreferencesCommands::ConnectTo(CommandSlots& commands) {
  commands.Connect(Command::Preferences, [this] { Open(0); });
  commands.Connect(Command::OutputFormatOptions, [this] { Open(kOutputPage); });
}

void PreferencesCommands::Open(int startPage) {
  // Parented to the window and deleted on close, so each command makes a fresh dialog filled from
  // the current settings.
  auto* dialog = new PreferencesDialog(window_, ConfigPath(), startPage);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  FollowDialog(*dialog, window_);
  // open() returns at once; the window-modal dialog reports its end only through `finished`, which
  // FollowDialog handles.
  dialog->open();
  dialog->PageList()->setFocus();
}

void PreferencesCommands::FollowDialog(PreferencesDialog& dialog, MainWindow& window) {
  // `finished` is emitted before the deletion on close, so reading dialog.Change() here still
  // reaches a live dialog.
  QObject::connect(&dialog, &QDialog::finished, &window, [&dialog, &window](int result) {
    if (result == QDialog::Accepted) {
      ApplyPreferences(window, dialog.Change());
      window.Previews().Refresh();  // converted again with the settings just accepted
    }
    window.activateWindow();
  });
}
