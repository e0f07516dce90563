/*
 * Runs a window program through the window module's one entry point, or warns and gives 1 when the
 * module cannot be opened.
 */
#include "app/window_module.h"

#include "platform/console.h"
#include "platform/program_module.h"

int RunWindowProgram(WindowProgram program, int& argc, char** argv, const std::string& text) {
  std::string error;
  auto* entry = reinterpret_cast<WindowEntry*>(ProgramModuleEntry("vantorel-window.so", WindowEntryName, error));
  if (!entry) {
    WriteWarningLine("vantorel: the windows cannot be opened: " + error);  // names the module's path
    return 1;
  }
  return entry(program, &argc, argv, text.c_str());
}
