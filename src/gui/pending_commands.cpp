// Commands whose windows are not built yet: until they are, these do nothing.
#include "gui/main_window.h"

void MainWindow::OutputFormatOptions() {}
void MainWindow::CustomConverter() {}
void MainWindow::Preferences() {}
void MainWindow::CheckForNewVersion() {}
void MainWindow::About() {}
void MainWindow::ScheduledUpdateCheck() {}
