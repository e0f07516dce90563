#include "app/window_module.h"

#include "platform/program_data.h"

#include <dlfcn.h>

#include <cstdio>

int RunWindowProgram(WindowProgram program, int& argc, char** argv, const std::string& folder) {
  // Never closed: Qt's own clean-up runs when the process ends, and needs the module's code.
  void* module = dlopen(ProgramModulePath("vantorel-window.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  auto* entry = module ? reinterpret_cast<WindowEntry*>(dlsym(module, WindowEntryName)) : nullptr;
  if (!entry) {
    std::fprintf(stderr, "vantorel: the windows cannot be opened: %s\n", dlerror());
    return 1;
  }
  return entry(program, &argc, argv, folder.c_str());
}
