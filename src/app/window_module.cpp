#include "app/window_module.h"

#include "platform/file_status.h"
#include "platform/paths.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

constexpr const char* ModuleName = "vantorel-window.so";

// Beside the executable in a build folder, else where an install puts private modules.
std::string ModulePath() {
  const std::string besideProgram = ProgramFolder() + ModuleName;
  if (PathExists(besideProgram)) return besideProgram;
  return ProgramFolder() + "../lib/vantorel/" + ModuleName;
}

}  // namespace

int RunWindowProgram(WindowProgram program, int& argc, char** argv, const std::string& folder) {
  // Never closed: Qt's own clean-up runs when the process ends, and needs the module's code.
  void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  auto* entry = module ? reinterpret_cast<WindowEntry*>(dlsym(module, WindowEntryName)) : nullptr;
  if (!entry) {
    std::fprintf(stderr, "vantorel: the windows cannot be opened: %s\n", dlerror());
    return 1;
  }
  return entry(program, &argc, argv, folder.c_str());
}
