#include "gui/program_identity.h"

#include "gui/picture_pixmaps.h"

#include <QApplication>

void ShowProgramIdentity() {
  // The class of the first window is taken from the application's name, which otherwise follows
  // the name the program was started by (a link, a wrapper script).
  QCoreApplication::setApplicationName(kDesktopEntryName);
  QGuiApplication::setDesktopFileName(kDesktopEntryName);
  QApplication::setWindowIcon(ProgramIcon());
}
