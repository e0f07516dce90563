#pragma once
// The two ways the main window opens the preferences: "Preferences" on the first page, the output
// format's side button on the Output page. The dialog returns what it changed; the window takes it
// on when the dialog ends.
#include "gui/command_slots.h"

class MainWindow;
class PreferencesDialog;

class PreferencesCommands {
public:
  explicit PreferencesCommands(MainWindow& window) : window_(window) {}

  void ConnectTo(CommandSlots& commands);
  // Opens the dialog on `startPage`, modal to the window; it is deleted once closed.
  void Open(int startPage);
  // When `dialog` ends: an accepted change applied to `window`, and the keyboard back to it.
  static void FollowDialog(PreferencesDialog& dialog, MainWindow& window);

private:
  MainWindow& window_;
};
