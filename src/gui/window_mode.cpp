#include "gui/window_mode.h"

#include "app/config_path.h"
#include "app/program.h"
#include "app/window_state.h"
#include "gui/accessible_combo_box.h"
#include "gui/desktop_services.h"
#include "gui/desktop_size.h"
#include "gui/display_check.h"
#include "gui/front_request_watch.h"
#include "gui/main_window.h"
#include "gui/termination_signal.h"
#include "gui/window_ending.h"
#include "pictures/picture_sets.h"
#include "pictures/themes.h"
#include "platform/instance_lock.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "settings/settings_table.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int RunWindowMode(int& argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fputs(
        "vantorel: window mode needs a graphical display (set DISPLAY or WAYLAND_DISPLAY); "
        "to convert in a terminal, see 'vantorel --help'.\n",
        stderr);
    return 1;
  }
  QApplication application(argc, argv);
  const DesktopServices desktop;
  InstallAccessibleComboBoxes();
  SetDesktopSizeProvider(PrimaryDesktopSize);
  const std::string configPath = ConfigPath();
  LoadConfiguration(configPath);
  ResetJob();
  LoadBuiltinPictures();
  ListThemes();
  LoadTheme(true, true, true);

  MainWindow window;
  WindowModeEnd end(window);
  const TerminationSignal terminate([&end] { end.Now(); });
  auto front = std::make_unique<FrontRequestWatch>(ProgramTitle(), window);
  window.Prepare();
  // A stop signal during the start-up question has closed the window already.
  if (!WindowModeEnding()) QApplication::exec();

  StoreSettingsAtExit(window.ShowState(), window.Frame());
  SaveConfiguration(configPath);  // a failed save is silent: there is no one left to tell
  front.reset();                  // before the lock goes: a copy that starts next makes its own socket
  ReleaseInstanceLock();
  SetDesktopSizeProvider(nullptr);
  return 0;
}
