#pragma once
// The Help menu's commands: the manual, feedback by mail, the homepage, the update check (also the
// scheduled one at the start) and the About window; and the converter search of the Converter menu,
// another window that leads to the maker's site.
#include "gui/command_slots.h"

class QLabel;
class QWidget;

class HelpCommands {
public:
  // The windows open over `window`; the update check shows its wait in `status`.
  HelpCommands(QWidget& window, QLabel& status) : window_(window), status_(status) {}

  void ConnectTo(CommandSlots& commands);
  void CheckForNewVersion();
  void ScheduledUpdateCheck();
  void About();
  void CustomConverter();

private:
  QWidget& window_;
  QLabel& status_;
};
