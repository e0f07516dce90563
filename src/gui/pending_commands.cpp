// Commands whose windows are not built yet: until they are, these do nothing.
#include "gui/main_window.h"

void MainWindow::OutputFormatOptions() {}
void MainWindow::Preferences() {}
