#include "app/window_module.h"

#include "platform/program_module.h"

#include <cstdio>

int RunWindowProgram(WindowProgram program, int& argc, char** argv, const std::string& text) {
  std::string error;
  auto* entry = reinterpret_cast<WindowEntry*>(ProgramModuleEntry("vantorel-window.so", WindowEntryName, error));
  if (!entry) {
    std::fprintf(stderr, "vantorel: the windows cannot be opened: %s\n", error.c_str());
    return 1;
  }
  return entry(program, &argc, argv, text.c_str());
}
