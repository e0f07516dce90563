// The window module's entry point: the executable opens the module and calls it by name.
#include "app/window_module.h"
#include "gui/screenshot_mode.h"
#include "gui/start_refusal.h"
#include "gui/uninstall_page.h"
#include "gui/window_mode.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) int vantorel_window_main(WindowProgram program, int* argc,
                                                                           char** argv, const char* text) {
  switch (program) {
    case WindowProgram::MainWindow: return RunWindowMode(*argc, argv);
    case WindowProgram::UninstallPage: return RunUninstallPage(*argc, argv);
    case WindowProgram::Screenshots: return RunScreenshotMode(*argc, argv, text);
    case WindowProgram::StartRefusal: return RunStartRefusal(*argc, argv, text);
  }
  return 1;
}

// The executable calls it through this type.
static_assert(std::is_same_v<decltype(vantorel_window_main), WindowEntry>);
