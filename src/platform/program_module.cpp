#include "platform/program_module.h"

#include "platform/program_data.h"

#include <dlfcn.h>

void* ProgramModuleEntry(const std::string& name, const char* entry, std::string& error) {
  // dlopen searches the library path for a name without a folder: only the program's own file will do.
  const std::string path = ProgramModulePath(name);
  if (path.empty()) {
    error = name + ": the program's folder is unknown";
    return nullptr;
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* function = module ? dlsym(module, entry) : nullptr;
  if (!function) error = dlerror();
  return function;
}
