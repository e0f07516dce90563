#include "platform/program_module.h"

#include "platform/program_data.h"

#include <dlfcn.h>

void* ProgramModuleEntry(const std::string& name, const char* entry, std::string& error) {
  void* module = dlopen(ProgramModulePath(name).c_str(), RTLD_NOW | RTLD_LOCAL);
  void* function = module ? dlsym(module, entry) : nullptr;
  if (!function) error = dlerror();
  return function;
}
