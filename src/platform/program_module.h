#pragma once
// The program's own modules (the windows, drawing), opened with dlopen when first wanted.
#include <string>

// Opens the module `name` (found by ProgramModulePath; never closed, since its code may run until the
// process ends) and returns its function `entry`. Null when either cannot be found, with the system's
// reason in `error`.
void* ProgramModuleEntry(const std::string& name, const char* entry, std::string& error);
