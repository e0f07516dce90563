/*
 * Shows the refused start's reason in an error box when a display exists, and returns exit status
 * 1 either way.
 */
#include "gui/start_refusal.h"

#include "gui/desktop_services.h"
#include "gui/display_check.h"
#include "texts/message_boxes.h"

#include <QApplication>

int RunStartRefusal(int& argc, char** argv, const std::string& text) {
  if (!DisplayAvailable()) return 1;
  QApplication application(argc, argv);
  const DesktopServices desktop;
  ShowError(text);
  return 1;
}
